#include "adapters/Adapters.h"

#include <windows.h>

#include <oleauto.h>
#include <wbemidl.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "win/app.h"
#include "win/background.h"
#include "win/handles.h"

namespace tolvane {
namespace {

// An owned COM interface pointer.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (p_) p_->Release();
    }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    T** put() {
        if (p_) std::exchange(p_, nullptr)->Release();
        return &p_;
    }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// The few functions of OLE Automation (oleaut32.dll) a query reads WMI's
// answer with, from the library loaded for the query and let go with it:
// one the program called directly would stay loaded to its end.
class Automation {
public:
    Automation() : library_(::LoadLibraryExW((win::SystemFolder() + L"\\oleaut32.dll").c_str(), nullptr, 0)) {
        Find(SysAllocString, "SysAllocString");
        Find(SysFreeString, "SysFreeString");
        Find(VariantInit, "VariantInit");
        Find(VariantClear, "VariantClear");
        Find(SafeArrayGetDim, "SafeArrayGetDim");
        Find(SafeArrayGetLBound, "SafeArrayGetLBound");
        Find(SafeArrayGetUBound, "SafeArrayGetUBound");
        Find(SafeArrayGetElement, "SafeArrayGetElement");
    }
    explicit operator bool() const { return found_; }

    decltype(&::SysAllocString) SysAllocString = nullptr;
    decltype(&::SysFreeString) SysFreeString = nullptr;
    decltype(&::VariantInit) VariantInit = nullptr;
    decltype(&::VariantClear) VariantClear = nullptr;
    decltype(&::SafeArrayGetDim) SafeArrayGetDim = nullptr;
    decltype(&::SafeArrayGetLBound) SafeArrayGetLBound = nullptr;
    decltype(&::SafeArrayGetUBound) SafeArrayGetUBound = nullptr;
    decltype(&::SafeArrayGetElement) SafeArrayGetElement = nullptr;

private:
    template <class Function>
    void Find(Function& function, const char* name) {
        if (library_) function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library_.get(), name)));
        found_ = found_ && function;
    }

    win::UniqueModule library_;
    bool found_ = true;
};

// An owned BSTR.
class Bstr {
public:
    Bstr(const Automation& ole, const wchar_t* text) : ole_(ole), s_(ole.SysAllocString(text)) {}
    ~Bstr() { ole_.SysFreeString(s_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return s_; }

private:
    const Automation& ole_;
    BSTR s_;
};

// An owned VARIANT.
class Variant {
public:
    explicit Variant(const Automation& ole) : ole_(ole) { ole_.VariantInit(&v_); }
    ~Variant() { ole_.VariantClear(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    VARIANT* put() {
        ole_.VariantClear(&v_);
        return &v_;
    }
    const VARIANT& get() const { return v_; }

private:
    const Automation& ole_;
    VARIANT v_;
};

// A string property; null or absent reads as empty text, as text joined to a Null does.
bool ReadText(const Automation& ole, IWbemClassObject* object, const wchar_t* name, std::wstring& text) {
    Variant value(ole);
    if (FAILED(object->Get(name, 0, value.put(), nullptr, nullptr))) return false;
    text = value.get().vt == VT_BSTR && value.get().bstrVal ? value.get().bstrVal : L"";
    return true;
}

bool ReadAddresses(const Automation& ole, IWbemClassObject* object,
                   std::optional<std::vector<std::wstring>>& addresses) {
    Variant value(ole);
    if (FAILED(object->Get(L"IPAddress", 0, value.put(), nullptr, nullptr))) return false;
    const VARIANT& v = value.get();
    if (v.vt == VT_NULL || v.vt == VT_EMPTY) {
        addresses.reset();
        return true;
    }
    if (v.vt != (VT_ARRAY | VT_BSTR) || !v.parray || ole.SafeArrayGetDim(v.parray) != 1) return false;
    LONG lower = 0, upper = -1;
    if (FAILED(ole.SafeArrayGetLBound(v.parray, 1, &lower)) || FAILED(ole.SafeArrayGetUBound(v.parray, 1, &upper))) {
        return false;
    }
    addresses.emplace();
    for (LONG index = lower; index <= upper; ++index) {
        BSTR element = nullptr;
        if (FAILED(ole.SafeArrayGetElement(v.parray, &index, &element))) return false;
        addresses->push_back(element ? element : L"");
        ole.SysFreeString(element);
    }
    return true;
}

// COM on this thread while it lives, in the apartment asked for.
class ComApartment {
public:
    explicit ComApartment(DWORD model) : result_(::CoInitializeEx(nullptr, model)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    explicit operator bool() const { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

// WMI's in-process server (wbemprox.dll), loaded from where its locator's
// class is registered, as COM would, but held here and let go once a query
// is read. COM keeps a server it loads until the program ends (Wine's WMI
// never lets itself be unloaded), and this one maps what WMI needs for other
// classes along with it: DirectX and OpenGL for the video controllers, the
// print spooler for the printers, some 10 MB. Where it cannot be loaded so,
// COM loads it after all.
class WmiServer {
public:
    WmiServer() {
        wchar_t path[MAX_PATH] = L"";
        DWORD size = sizeof path;
        // A REG_EXPAND_SZ is taken too, and comes back expanded.
        if (::RegGetValueW(HKEY_CLASSES_ROOT, kLocatorServerKey, nullptr, RRF_RT_REG_SZ, nullptr, path, &size) !=
            ERROR_SUCCESS) {
            return;
        }
        library_.reset(::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    }

    HRESULT CreateLocator(ComPtr<IWbemLocator>& locator) const {
        using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
        const auto getClassObject = library_ ? reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(
                                                   ::GetProcAddress(library_.get(), "DllGetClassObject")))
                                             : nullptr;
        if (!getClassObject) {
            return ::CoCreateInstance(__uuidof(WbemLocator), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWbemLocator),
                                      reinterpret_cast<void**>(locator.put()));
        }
        ComPtr<IClassFactory> factory;
        const HRESULT got =
            getClassObject(__uuidof(WbemLocator), __uuidof(IClassFactory), reinterpret_cast<void**>(factory.put()));
        if (FAILED(got)) return got;
        return factory->CreateInstance(nullptr, __uuidof(IWbemLocator), reinterpret_cast<void**>(locator.put()));
    }

private:
    static constexpr wchar_t kLocatorServerKey[] = L"CLSID\\{4590F811-1D3A-11D0-891F-00AA004B2E24}\\InprocServer32";
    win::UniqueModule library_;
};

AdapterQueryResult RealQuery(const std::wstring& query) {
    // The libraries go last: after the apartment, and with it every object
    // of WMI this thread was given.
    const Automation ole;
    const WmiServer wmi;
    // The multithreaded apartment, which WMI is at home in.
    const ComApartment com(COINIT_MULTITHREADED);
    AdapterQueryResult result;
    if (!com || !ole) return result;
    ComPtr<IWbemLocator> locator;
    if (FAILED(wmi.CreateLocator(locator))) return result;
    // winmgmts://./root/cimv2: the local computer's root\cimv2.
    ComPtr<IWbemServices> services;
    const Bstr ns(ole, L"root\\cimv2");
    if (FAILED(locator->ConnectServer(ns.get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, services.put()))) {
        return result;
    }
    // The scripting moniker impersonates by default; so do we.
    ::CoSetProxyBlanket(services.get(), RPC_C_AUTHN_DEFAULT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                        RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);

    ComPtr<IEnumWbemClassObject> objects;
    const Bstr language(ole, L"WQL");
    const Bstr text(ole, query.c_str());
    if (FAILED(services->ExecQuery(language.get(), text.get(), WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                   nullptr, objects.put()))) {
        return result;
    }
    ::CoSetProxyBlanket(objects.get(), RPC_C_AUTHN_DEFAULT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                        RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    while (true) {
        ComPtr<IWbemClassObject> object;
        ULONG returned = 0;
        const HRESULT next = objects->Next(static_cast<LONG>(WBEM_INFINITE), 1, object.put(), &returned);
        if (FAILED(next)) return result;
        if (returned == 0) break;
        AdapterConfiguration adapter;
        if (!ReadAddresses(ole, object.get(), adapter.ipAddress) ||
            !ReadText(ole, object.get(), L"Description", adapter.description) ||
            !ReadText(ole, object.get(), L"MACAddress", adapter.macAddress)) {
            return result;
        }
        result.adapters.push_back(std::move(adapter));
    }
    result.complete = true;
    return result;
}

}  // namespace

win::Seam<AdapterQuerySignature> QueryAdapterConfigurations{&RealQuery};

// --- The query on a thread of its own ----------------------------------------------

// One query, shared by its owner and its worker thread. The worker writes
// `result`; the owner reads it once the job is done. A query that failed
// (out of memory while reading, say) leaves it incomplete.
struct AdapterQueryInBackground::Job {
    std::uint64_t id = 0;
    std::function<AdapterQuerySignature> query;
    AdapterQueryResult result;
};

namespace {

// The name the listings go by among the background jobs.
constexpr wchar_t kJobName[] = L"adapter listing";

void Work(AdapterQueryInBackground::Job& job) { job.result = job.query(kAdapterQuery); }

}  // namespace

AdapterQueryInBackground::AdapterQueryInBackground()
    : background_(kJobName, [this](std::uint64_t id) {
          if (job_ && job_->id == id) OnAnswered();
      }) {}

// WMI cannot be hurried: a query under way is left to end by itself.
AdapterQueryInBackground::~AdapterQueryInBackground() = default;

int AdapterQueryInBackground::QueriesOut() { return win::BackgroundJobs::Unposted(kJobName); }

bool AdapterQueryInBackground::Start(Answer answer) {
    if (job_) return false;
    auto job = std::make_shared<Job>();
    job->id = win::BackgroundJobs::NewJobId();
    job->query = QueryAdapterConfigurations.Current();
    job_ = job;
    answer_ = std::move(answer);
    // A query that cannot run fails, and still answers.
    background_.Start(job->id, [job] { Work(*job); });
    return true;
}

void AdapterQueryInBackground::OnAnswered() {
    // The worker has reported: its last step with the job.
    const std::shared_ptr<Job> job = std::move(job_);
    Answer answer = std::move(answer_);
    // Done before the answer is given, which may start the next query.
    if (answer) answer(std::move(job->result));
}

}  // namespace tolvane
