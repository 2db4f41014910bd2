// The local stand-in for the two web services (tests/web/stand_in.py), which
// ctest starts before the Windows tests and stops after them.
#pragma once

#include <string>

#include "mainwindow/Form1.h"

namespace testing_support {

// "http://127.0.0.1:PORT" of the running stand-in.
std::wstring StandIn();

// An address on 127.0.0.1 where nothing listens.
std::wstring ClosedAddress();

// Both services pointed at the stand-in (under `prefix`, which selects a
// broken server, say), with the domain the stand-in's heading shows.
tolvane::Services LocalServices(const std::wstring& prefix = L"", tolvane::LoadLimits limits = {});

// Short timeouts, so a stalled server costs the tests a second, not ten.
tolvane::LoadLimits ShortLimits();

}  // namespace testing_support
