// A device session's GET and 1,000-row walk through MFPStatus (SNMPv2c and SNMPv3 authPriv)
// against a real snmpd on loopback, beside net-snmp's own synchronous API sending the same
// requests, and the walk beside snmpbulkwalk, all in the same run. The figures are wall-time
// ratios: the layer against each reference.
#include "bench/support/RatioReporter.h"
#include "bench/support/SnmpBenchSession.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "snmp/UdpAddress.h"
#include "testing/Command.h"
#include "testing/SnmpAgent.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Qvist::MFPStatus;
using Qvist::SmartPtr;

constexpr int kRows = 1000;
// The repetitions of one GETBULK, as the session asks them.
constexpr int kRepetitions = 50;
const char kScalar[] = "OID_VornGeneralDpModel";
const char kColumn[] = "OID_KVTCBoxName";

QvTesting::SnmpAgent* agent = nullptr;
Qvist::PropertyManager config;

SmartPtr<MFPStatus> session(bool v3) {
    return QvBench::snmpSession(*agent, config, v3);
}

// net-snmp's synchronous API on the same agent, with the same credentials.
struct NetSnmpSession {
    void* handle = nullptr;
    std::string peer;
    std::string community;
    QvTesting::SnmpUser user = QvTesting::SnmpAgent::shaAesUser();

    explicit NetSnmpSession(bool v3)
        : peer("udp:127.0.0.1:" + std::to_string(agent->port())), community(agent->readCommunity) {
        netsnmp_session config;
        snmp_sess_init(&config);
        config.peername = peer.data();
        config.timeout = 3000000;
        config.retries = 1;
        if (v3) {
            config.version = SNMP_VERSION_3;
            config.securityName = user.name.data();
            config.securityNameLen = user.name.size();
            config.securityLevel = SNMP_SEC_LEVEL_AUTHPRIV;
            config.securityModel = SNMP_SEC_MODEL_USM;
            config.securityAuthProto = usmHMACSHA1AuthProtocol;
            config.securityAuthProtoLen = USM_AUTH_PROTO_SHA_LEN;
            config.securityPrivProto = usmAESPrivProtocol;
            config.securityPrivProtoLen = USM_PRIV_PROTO_AES_LEN;
            // The master keys of both pass phrases, with the authentication hash.
            const auto masterKey = [&config](const std::string& phrase, u_char* key, size_t& length) {
                length = USM_AUTH_KU_LEN;
                generate_Ku(config.securityAuthProto, static_cast<u_int>(config.securityAuthProtoLen),
                            reinterpret_cast<const u_char*>(phrase.data()), phrase.size(), key, &length);
            };
            masterKey(user.authPassword, config.securityAuthKey, config.securityAuthKeyLen);
            masterKey(user.privPassword, config.securityPrivKey, config.securityPrivKeyLen);
        } else {
            config.version = SNMP_VERSION_2c;
            config.community = reinterpret_cast<u_char*>(community.data());
            config.community_len = community.size();
        }
        handle = snmp_sess_open(&config);
    }
    ~NetSnmpSession() {
        if (handle)
            snmp_sess_close(handle);
    }
    // One request; the number of bindings answered, and the last identifier in `last`.
    size_t request(int command, const std::vector<oid>& name, std::vector<oid>& last) {
        netsnmp_pdu* pdu = snmp_pdu_create(command);
        if (command == SNMP_MSG_GETBULK) {
            pdu->non_repeaters = 0;
            pdu->max_repetitions = kRepetitions;
        }
        snmp_add_null_var(pdu, name.data(), name.size());
        netsnmp_pdu* answer = nullptr;
        size_t count = 0;
        if (snmp_sess_synch_response(handle, pdu, &answer) == STAT_SUCCESS && answer) {
            for (netsnmp_variable_list* v = answer->variables; v; v = v->next_variable) {
                if (v->type == SNMP_ENDOFMIBVIEW || v->type == SNMP_NOSUCHOBJECT ||
                    v->type == SNMP_NOSUCHINSTANCE)
                    break;
                last.assign(v->name, v->name + v->name_length);
                ++count;
            }
        }
        if (answer)
            snmp_free_pdu(answer);
        return count;
    }
};

std::vector<oid> oidOf(const std::string& name) {
    std::vector<oid> ids;
    std::string text = agent->oidOf(name);
    size_t at = 0;
    while (at < text.size()) {
        const size_t dot = text.find('.', at);
        ids.push_back(std::stoul(text.substr(at, dot - at)));
        at = dot == std::string::npos ? text.size() : dot + 1;
    }
    return ids;
}

void MFPStatusGet(benchmark::State& state) {
    SmartPtr<MFPStatus> s = session(state.range(0));
    std::wstring text;
    for (auto _ : state)
        if (s->getString(kScalar, text) != 0)
            state.SkipWithError("no answer");
}

void NetSnmpGet(benchmark::State& state) {
    NetSnmpSession s(state.range(0));
    std::vector<oid> name = oidOf(kScalar), last;
    for (auto _ : state)
        if (s.request(SNMP_MSG_GET, name, last) != 1)
            state.SkipWithError("no answer");
}

void MFPStatusWalk(benchmark::State& state) {
    SmartPtr<MFPStatus> s = session(state.range(0));
    std::vector<std::wstring> rows;
    for (auto _ : state)
        if (s->getStrings(kColumn, rows, 1024) != 0 || rows.size() != kRows)
            state.SkipWithError("short walk");
}

void NetSnmpWalk(benchmark::State& state) {
    NetSnmpSession s(state.range(0));
    const std::vector<oid> base = oidOf(kColumn);
    for (auto _ : state) {
        std::vector<oid> at = base, last;
        size_t rows = 0;
        while (rows < kRows) {
            const size_t got = s.request(SNMP_MSG_GETBULK, at, last);
            if (got == 0)
                break;
            rows += got;
            at = last;
        }
        if (rows < kRows)
            state.SkipWithError("short walk");
    }
}

void SnmpBulkWalk(benchmark::State& state) {
    const QvTesting::SnmpUser user = QvTesting::SnmpAgent::shaAesUser();
    std::string command = "snmpbulkwalk -M /dev/null -m '' -Oq -Cr" + std::to_string(kRepetitions);
    if (state.range(0))
        command += " -v3 -l authPriv -u " + user.name + " -a SHA -A " + user.authPassword + " -x AES -X " +
                   user.privPassword;
    else
        command += " -v2c -c " + agent->readCommunity;
    command += " 127.0.0.1:" + std::to_string(agent->port()) + " " + agent->oidOf(kColumn) + " >/dev/null";
    for (auto _ : state)
        if (QvTesting::run(command).status != 0)
            state.SkipWithError("snmpbulkwalk failed");
}

BENCHMARK(MFPStatusGet)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(NetSnmpGet)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MFPStatusWalk)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NetSnmpWalk)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SnmpBulkWalk)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QvTesting::SnmpAgent theAgent;
    agent = &theAgent;
    theAgent.setString(kScalar, "Model X");
    std::vector<std::string> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back("box " + std::to_string(i));
    theAgent.setColumn(kColumn, rows);
    theAgent.start();
    UdpAddress::setDefaultPort(theAgent.port());
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const char* v : {"0", "1"}) {
            const std::string version = std::string(v) == "0" ? "SNMPv2c" : "SNMPv3 authPriv";
            r.printRatio(("GET, " + version + ", MFPStatus / net-snmp").c_str(),
                         std::string("MFPStatusGet/") + v + "/real_time",
                         std::string("NetSnmpGet/") + v + "/real_time");
            r.printRatio(("1,000-row walk, " + version + ", MFPStatus / net-snmp").c_str(),
                         std::string("MFPStatusWalk/") + v + "/real_time",
                         std::string("NetSnmpWalk/") + v + "/real_time");
            r.printRatio(("1,000-row walk, " + version + ", MFPStatus / snmpbulkwalk").c_str(),
                         std::string("MFPStatusWalk/") + v + "/real_time",
                         std::string("SnmpBulkWalk/") + v + "/real_time");
        }
    });
}
