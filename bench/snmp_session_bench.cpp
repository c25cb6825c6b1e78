// A device session's GET and 1,000-row walk through MFPStatus (SNMPv2c and SNMPv3 authPriv)
// against a real snmpd on loopback serving the objects itself (as fast as a device: a walk takes
// the agent milliseconds), beside net-snmp's own synchronous API sending the same requests, and
// the walk beside snmpbulkwalk, all in the same run. The figures against the library are ratios
// of this process's CPU time (the agent's is its own), as medians of repetitions and, for the
// walk, of alternating rounds; those against snmpbulkwalk, a process of its own, of wall time.
#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/SnmpBenchSession.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "snmp/UdpAddress.h"
#include "testing/Command.h"
#include "testing/SnmpAgent.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Qvist::MFPStatus;
using Qvist::SmartPtr;

constexpr int kRows = 1000;
// The most rows a walk asks for, as the driver's callers ask.
constexpr unsigned kMaxRows = 1024;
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
    // One request (a GETBULK of `repetitions`); the number of bindings answered inside the
    // subtree `base`, the last of them in `last`, their texts (up to a NUL) added to `texts`.
    size_t request(int command, const std::vector<oid>& name, std::vector<oid>& last,
                   const std::vector<oid>& base = {}, long repetitions = kRepetitions,
                   std::vector<std::wstring>* texts = nullptr) {
        netsnmp_pdu* pdu = snmp_pdu_create(command);
        if (command == SNMP_MSG_GETBULK) {
            pdu->non_repeaters = 0;
            pdu->max_repetitions = repetitions;
        }
        snmp_add_null_var(pdu, name.data(), name.size());
        netsnmp_pdu* answer = nullptr;
        size_t count = 0;
        if (snmp_sess_synch_response(handle, pdu, &answer) == STAT_SUCCESS && answer) {
            for (netsnmp_variable_list* v = answer->variables; v; v = v->next_variable) {
                if (v->type == SNMP_ENDOFMIBVIEW || v->type == SNMP_NOSUCHOBJECT ||
                    v->type == SNMP_NOSUCHINSTANCE || v->name_length < base.size() ||
                    snmp_oid_ncompare(v->name, v->name_length, base.data(), base.size(), base.size()) != 0)
                    break;
                last.assign(v->name, v->name + v->name_length);
                if (texts && v->type == ASN_OCTET_STR) {
                    const u_char* begin = v->val.string;
                    texts->emplace_back(begin, std::find(begin, begin + v->val_len, '\0'));
                }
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

// One walk of the column each way; false when it came back short.
bool walk(MFPStatus& s) {
    std::vector<std::wstring> rows;
    return s.getStrings(kColumn, rows, kMaxRows) == 0 && rows.size() == kRows;
}

// The same requests as the session's walk of up to kMaxRows rows: GETBULKs of at most
// kRepetitions rows, each asking for no more than are still wanted, until the column ends; the
// same result, the rows' texts.
bool walk(NetSnmpSession& s) {
    static const std::vector<oid> base = oidOf(kColumn);
    std::vector<oid> at = base, last;
    std::vector<std::wstring> texts;
    size_t rows = 0;
    while (rows < kMaxRows) {
        const long wanted = std::min<long>(kRepetitions, static_cast<long>(kMaxRows - rows));
        const size_t got = s.request(SNMP_MSG_GETBULK, at, last, base, wanted, &texts);
        rows += got;
        if (got < static_cast<size_t>(wanted))
            break;
        at = last;
    }
    return rows == kRows && texts.size() == kRows;
}

void MFPStatusWalk(benchmark::State& state) {
    SmartPtr<MFPStatus> s = session(state.range(0));
    for (auto _ : state)
        if (!walk(*s))
            state.SkipWithError("short walk");
}

void NetSnmpWalk(benchmark::State& state) {
    NetSnmpSession s(state.range(0));
    for (auto _ : state)
        if (!walk(s))
            state.SkipWithError("short walk");
}

// The walk and the library's walk in alternating rounds, by this thread's CPU time.
void walkRounds(bool v3, const char* label) {
    SmartPtr<MFPStatus> ours = session(v3);
    NetSnmpSession theirs(v3);
    QvBench::PairedRounds rounds;
    for (int i = 0; i < 40; ++i)
        rounds.round([&] { walk(*ours); }, [&] { walk(theirs); });
    rounds.print(label);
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

BENCHMARK(MFPStatusGet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(NetSnmpGet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(MFPStatusWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NetSnmpWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SnmpBulkWalk)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QvTesting::SnmpAgent theAgent;
    theAgent.servedBySnmpd = true;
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
            r.printRatio(("GET, " + version + ", MFPStatus / net-snmp, CPU").c_str(),
                         std::string("MFPStatusGet/") + v, std::string("NetSnmpGet/") + v);
            r.printRatio(("1,000-row walk, " + version + ", MFPStatus / net-snmp, CPU").c_str(),
                         std::string("MFPStatusWalk/") + v, std::string("NetSnmpWalk/") + v);
            r.printWallRatio(("1,000-row walk, " + version + ", MFPStatus / net-snmp, wall").c_str(),
                             std::string("MFPStatusWalk/") + v, std::string("NetSnmpWalk/") + v);
            r.printWallRatio(("1,000-row walk, " + version + ", MFPStatus / snmpbulkwalk, wall").c_str(),
                             std::string("MFPStatusWalk/") + v, std::string("SnmpBulkWalk/") + v + "/real_time");
        }
        walkRounds(false, "1,000-row walk, SNMPv2c, MFPStatus / net-snmp, CPU");
        walkRounds(true, "1,000-row walk, SNMPv3 authPriv, MFPStatus / net-snmp, CPU");
    });
}
