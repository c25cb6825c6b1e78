// Any bytes as a packet answering the mDNS interface's query: read by the bus's bounded parser
// into the "mDNS.Data" payload, from an IPv4 and from an IPv6 sender, and that payload made into
// the download-service dialog's row for a found service.
#include "DevFennick.h"
#include "tessel/DnsMessage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto answers = TesselBus::Dns::readAnswers(data, size);
    if (!answers)
        return 0;
    for (bool ipv6 : {false, true}) {
        const TesselCore::json payload =
            TesselBus::Dns::answersPayload(*answers, ipv6, ipv6 ? "fe80::1%eth0" : "10.77.1.2");
        Qvist::foundServiceRow(payload);
    }
    return 0;
}
