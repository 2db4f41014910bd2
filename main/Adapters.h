// The enabled network adapters' configurations, read through WMI
// (winmgmts://./root/cimv2) for the adapter listing.
#pragma once

#include <string>
#include <vector>

#include "main/adapter_listing.h"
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
// and MACAddress of each object. Needs COM on the calling thread.
using AdapterQuerySignature = AdapterQueryResult(const std::wstring& query);
extern win::Seam<AdapterQuerySignature> QueryAdapterConfigurations;

}  // namespace tolvane
