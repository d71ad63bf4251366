/*
 * Copies the sorted parameter map into the native bridge's list of pairs and reports it under the
 * event id.
 */
#include "services/analytics/AnalyticsMgr.h"

#include "services/native/ModNative.h"

namespace GameClient {

void AnalyticsMgr::Event(const std::string& eventId, const AnalyticsParameters& parameters, double) {
    NativeEventParameters values;
    for (const auto& [key, value] : parameters) values.emplace_back(key, value);
    ModNative::ReportEvent(eventId, values);
}

}  // namespace GameClient
