#include "SnmpSessionFixture.h"

using Qvist::MFPStatus;
using Qvist::SmartPtr;

namespace QvTesting {

TEST_F(SnmpSessionTest, SmokeReadsAnInteger) {
    agent->setInteger("OID_kvtcGeneralDpRegionCode", 7);
    for (Security s : {kV1, kV2c, kV3ShaAes, kV3Md5Des}) {
        SmartPtr<MFPStatus> status = session(s);
        int value = -1;
        EXPECT_EQ(status->getInteger("OID_kvtcGeneralDpRegionCode", value), 0) << s;
        EXPECT_EQ(value, 7) << s;
    }
}

} // namespace QvTesting
