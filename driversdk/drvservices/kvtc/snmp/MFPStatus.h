// The driver's SNMP session on one multifunction printer: the device address, the SNMP version
// and credentials, one session and one target, the map from symbolic object names ("OID_...")
// to dotted identifiers, and a small cache of facts about the device. Requests are synchronous
// and return the SNMP layer's status codes (snmp/SnmpDefs.h). A time-out, a transport failure
// and, under SNMPv3, a refused request mark the device unresponsive: every request then returns
// -1 at once, without network traffic, until the address is set anew, the device is marked
// responsive, or a probe (isResponsive(true)) succeeds.
//
// Each public operation holds the session's own lock, so two threads (a tab's worker and the
// sheet) may share a session; their requests run one after the other.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "properties/PropertyManager.h"
#include "snmp/Forward.h"
#include "snmp/OctetStr.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Qvist {

class MFPStatus : public virtual RefCount {
public:
    static constexpr int kFamilyFlags = 23;

    // A host's session on the printer the configuration names (5 retries); `init` starts it.
    MFPStatus(PropertyManager& config, SmartPtr<BackingStore> oidMapText);
    // A session on a given address (2 retries), started at once. `driverFolder` is not used.
    MFPStatus(const std::string& address, const std::string& driverFolder, PropertyManager& config,
              SmartPtr<BackingStore> oidMapText);
    ~MFPStatus() override;

    // Once per session: socket start-up, the device address from the printer's port, its
    // community, the configured protocol version and a share of the process's SNMPv3 model.
    void init();

    std::string getAddress() const;
    std::string getCommunity() const;
    std::string getPortType() const;
    // A new address rebuilds the target and marks the device responsive; the same one changes
    // nothing.
    void setAddress(const std::string& address);
    // Under SNMPv1/v2c only; ignored under SNMPv3.
    void setCommunity(const std::string& community);
    void setPortType(std::string type);
    int getProtocolVersion() const;
    // 2 (SNMPv2c) for any v <= 2, 3 above.
    void setProtocolVersion(int v);
    int getTimeoutSeconds() const;
    void setTimeoutSeconds(int seconds);
    int getRetry() const;
    void setRetry(int retry);
    bool isSNMP() const;
    void setSNMP(bool on);
    bool isIPV6() const;
    bool getStateBeforeForceDisable() const;
    void setStateBeforeForceDisable(bool state);
    void setV3Parameters(const std::string& userName, const std::string& privPassword,
                         const std::string& authPassword, const std::string& contextName, int securityModel,
                         int securityLevel, int authProtocol, int privProtocol);
    // The configuration the session was made from.
    PropertyManager& getConfig() const { return m_config; }

    // The mapped identifier of a symbolic name, or the name itself.
    const std::string& lookupOid(const std::string& name) const;
    int initPduParameters(Pdu& pdu) const;
    void prepareTarget();
    // Whether the device is taken to answer; with `probe`, one GET of "OID_VornGeneralDpModel"
    // decides first (when SNMP is on and a target exists).
    bool isResponsive(bool probe);
    // Sets the state and forgets the cached product, family flags and document-filing flag.
    void setResponsive(bool responsive);

    // Named-object access: 0 on success, else the failure status; the output is emptied first.
    int getInteger(const std::string& name, int& out);
    int getBytes(const std::string& name, std::vector<unsigned char>& out);
    int getString(const std::string& name, std::wstring& out);
    int getWString(const std::string& name, std::wstring& out);
    // An OBJECT IDENTIFIER value as its dotted text (an octet-string value as its text).
    int getObjectId(const std::string& name, std::string& out);
    int getIntegers(const std::string& name, std::vector<int>& out, unsigned int maxCount);
    int getStrings(const std::string& name, std::vector<std::wstring>& out, unsigned int maxCount);
    int getWStrings(const std::string& name, std::vector<std::wstring>& out, unsigned int maxCount);
    int getByteses(const std::string& name, std::vector<std::vector<unsigned char>>& out,
                   unsigned int maxCount);
    int setInteger(const std::string& name, int value);
    int setBytes(const std::string& name, const std::vector<unsigned char>& value);
    // These two use the current target, building one only when none exists.
    int setString(const std::string& name, const std::string& value);
    int setWString(const std::string& name, const std::wstring& value);

    // The value conversions of the named reads.
    static std::vector<unsigned char> vbToBytes(const Vb& vb);
    static std::wstring vbToString(const Vb& vb);
    static std::wstring vbToWString(const Vb& vb);

    // The device's product name, asked once per cache lifetime (until setResponsive);
    // "Universal" when the device could not be asked or named no product.
    std::wstring getProduct();
    // Stores the product name and sorts its model number into the model families; an empty
    // name changes nothing else.
    void setProduct(const std::wstring& product);
    // The model families of the device's product. All but the two Ex-Kelvarn and Ex-Istrel
    // tests ask for the product first when they do not know it yet.
    bool isQuenbyModel();
    bool isTarrowModel();
    bool isVQModel();
    bool isUniVQModel();
    bool isExVQModel();
    bool isTolvModel();
    bool isUniTolvModel();
    bool isExTolvModel();
    bool isKelvarnModel();
    bool isExKelvarnModel();
    bool isIstrelModel();
    bool isExIstrelModel();
    bool isHolletModel();
    bool isGalwynModel();
    bool isMervModel();
    bool isFunctionAuthModel();
    bool isDunmereFerrowModel();
    bool isLomarisModel();
    // The controller platform most families share; a device on no platform is "universal".
    bool isCVXModel();
    bool isUniversalModel();

    // setString of the value's complementHexEncode form.
    int setStringAsEncrypted(const std::string& name, const std::string& value);
    // The number a department code or box password stands for: a text of decimal digits only,
    // within the range of int; -1 for any other text.
    static int stringToInt(const std::string& text);
    // The checks before a job: true when the device accepts the code or password. A device
    // that cannot be asked accepts, with a warning in the log.
    bool checkDepartmentCode(const std::string& code);
    bool checkProjectCode(const std::string& code);
    // Box 0 is no box and always opens.
    bool checkStowagePassword(unsigned long boxNumber, const std::string& password);
    // Whether the device offers document filing; cached until setResponsive.
    bool isStowageEnabled();
    bool getPasswordEncryptOption();
    // Whether department codes go out encoded: the settings' "PasswordEncrypt" 0 or 1 says so,
    // any other value (2 when absent) lets the device decide.
    bool encryptDeptCodeOption(PropertyManager& settings);
    // -1 unknown or off, 0 copier codes disabled, 1 to 3 the enforcement in use.
    int getDepartmentCodeEnforcement();
    bool isProjectManagementEnabled();
    // The device's black-free setting; 0 when it could not be read.
    int getBlackFreeFeatures();

protected:
    // The device facts cached until the next setResponsive.
    std::wstring m_product;
    int32_t m_familyFlags[kFamilyFlags];
    int32_t m_stowageEnabled = -1;

private:
    // Whether any of the flags is still unknown, and whether one of them is set.
    bool anyUnknown(std::initializer_list<int> flags) const;
    bool anySet(std::initializer_list<int> flags) const;
    // The flags tested after the product has been asked when one of them is unknown.
    bool refreshed(std::initializer_list<int> flags);
    void loadConfig(PropertyManager& config, SmartPtr<BackingStore> oidMapText);
    void discoverAddress();
    void discoverEngineId(const SnmpTarget& target);
    bool reconnectMFP();
    int snmpGet(const std::string& oid, Vb& out);
    int snmpSet(const Vb& vb);
    int snmpWalk(const std::string& baseOid, unsigned int maxCount, std::vector<Vb>& out);
    // Marks the device unresponsive by the status of an answer or a failure.
    void markByStatus(int status, bool report);
    template <class T, class Convert> int readInto(const std::string& name, T& out, Convert convert);
    template <class T, class Convert>
    int walkInto(const std::string& name, std::vector<T>& out, unsigned int maxCount, Convert convert);
    static void acquireV3MP();
    static void releaseV3MP();

    mutable std::recursive_mutex lock_;
    std::string m_address;
    std::string m_community;
    std::string m_portType;
    PropertyManager& m_config;
    bool m_ipv6 = false;
    bool m_snmp = true;
    int32_t m_protocolVersion = 2;
    int32_t m_timeout = 300;
    int32_t m_retry = 5;
    bool m_stateBeforeForceDisable = false;
    bool m_responsive = true;
    std::unique_ptr<Snmp> m_session;
    std::unique_ptr<SnmpTarget> m_target;
    bool m_rebuildTarget = true;
    OctetStr m_contextEngineId;
    std::map<std::string, std::string> m_oidMap;
    std::string m_v3UserName;
    std::string m_v3ContextName;
    std::string m_v3AuthPassword;
    std::string m_v3PrivPassword;
    int32_t m_v3AuthProtocol = 0;
    int32_t m_v3PrivProtocol = 0;
    int32_t m_v3SecurityLevel = 1;
    int32_t m_v3SecurityModel = 3;
    bool m_initialised = false;
    bool m_rediscoverAddress = false;

    // The process's one SNMPv3 model and the number of sessions holding it, changed together
    // under one lock.
    static v3MP* m_v3MP;
    static unsigned int m_sV3MPRefCount;
};

} // namespace Qvist
