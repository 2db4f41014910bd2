// The enabled network adapters' configurations, read through WMI
// (winmgmts://./root/cimv2) for the adapter listing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adapters/portable/adapter_listing.h"
#include "win/background.h"
#include "win/seam.h"

namespace tolvane {

inline constexpr wchar_t kAdapterQuery[] =
    L"Select * from Win32_NetworkAdapterConfiguration where IPEnabled=TRUE";

struct AdapterQueryResult {
    std::vector<AdapterConfiguration> adapters;  // in the order WMI returned them
    bool complete = false;  // false: WMI could not be reached, the query failed or a property could not be read;
                            // `adapters` holds what was read before that
};

// Runs a WQL query on the local root\cimv2 and reads IPAddress, Description
// and MACAddress of each object, in a COM apartment of its own on the
// calling thread (the multithreaded one).
using AdapterQuerySignature = AdapterQueryResult(const std::wstring& query);
extern win::Seam<AdapterQuerySignature> QueryAdapterConfigurations;

// Runs the adapter query (kAdapterQuery through QueryAdapterConfigurations)
// on a background thread (win/background.h), with COM there, so that no window ever waits for
// WMI: it may answer in milliseconds or in seconds. The answer is handed to
// the thread that started the query, through its message loop. One query at
// a time. Destroying the object abandons a query under way without waiting:
// its thread ends by itself, and its answer goes nowhere.
class AdapterQueryInBackground {
public:
    using Answer = std::function<void(AdapterQueryResult)>;

    AdapterQueryInBackground();
    ~AdapterQueryInBackground();
    AdapterQueryInBackground(const AdapterQueryInBackground&) = delete;
    AdapterQueryInBackground& operator=(const AdapterQueryInBackground&) = delete;

    // Starts the query, unless one is under way (false then); `answer` gets
    // its result on this thread. The query is the seam's function as it is
    // when the query starts.
    bool Start(Answer answer);
    bool Running() const { return job_ != nullptr; }

    // How many queries in the process have not yet reported from their
    // threads, abandoned ones included. Tests wait for none before they
    // check that a late answer went nowhere.
    static int QueriesOut();

    struct Job;  // shared with the worker thread

private:
    void OnAnswered();

    win::BackgroundJobs background_;
    std::shared_ptr<Job> job_;  // the query under way
    Answer answer_;
};

}  // namespace tolvane
