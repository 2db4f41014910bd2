#include "stand_in.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace testing_support {

std::wstring StandIn() {
    wchar_t file[MAX_PATH] = L"";
    // Without the variable, the test is failed but a URL is still returned, so the caller goes on
    // instead of crashing.
    if (!::GetEnvironmentVariableW(L"TOLVANE_STAND_IN_PORT_FILE", file, MAX_PATH)) {
        ADD_FAILURE() << "TOLVANE_STAND_IN_PORT_FILE is not set: run the tests through ctest";
        return L"http://127.0.0.1:9";
    }
    // A Unix path: Wine's drive Z: is the root.
    int port = 0;
    // Wine maps Z: to the Unix root, so prefixing the Unix path gives a path this process can
    // open.
    if (FILE* in = _wfopen((std::wstring(L"Z:") + file).c_str(), L"r")) {
        // An unreadable file leaves port 0, which the check below reports as a failure.
        if (fscanf(in, "%d", &port) != 1) port = 0;
        fclose(in);
    }
    EXPECT_GT(port, 0) << "the stand-in has not written its port";
    return L"http://127.0.0.1:" + std::to_wstring(port);
}

std::wstring ClosedAddress() {
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    // A port the system just gave out and nobody listens on.
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // Port 0 in the bind lets the system choose a free port. getsockname reads it back, and the
    // socket is closed so that nothing listens there.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::closesocket(s);
    ::WSACleanup();
    return L"http://127.0.0.1:" + std::to_wstring(ntohs(address.sin_port));
}

tolvane::Services LocalServices(const std::wstring& prefix, tolvane::LoadLimits limits) {
    const std::wstring base = StandIn() + prefix;
    // Both services share one base URL; only the host string and the limits differ.
    return {base, base, L"127.0.0.1", limits};
}

tolvane::LoadLimits ShortLimits() {
    tolvane::LoadLimits limits;
    // Short timeouts so that tests of failing loads finish within seconds.
    limits.connectTimeoutMs = 1000;
    limits.receiveTimeoutMs = 1000;
    limits.pageTimeoutMs = 3000;
    return limits;
}

}  // namespace testing_support
