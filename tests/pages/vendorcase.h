#pragma once
// One test case at the vendor stand-in: an application folder of its own that
// trusts the test CA, and a fresh stand-in on the shared server (script and
// records cleared) with deploy.ini pointing at it.
#include "netkit.h"
#include "testenv.h"
#include "vendorstandin.h"

#include <functional>

class VendorCase {
public:
    // `prepare` runs before the stand-in's routes go up.
    explicit VendorCase(StubHttpsServer& server, const std::function<void(VendorStandIn&)>& prepare = {})
        : m_trusted(!NetKit::trustTestCa(env.appDir()).isEmpty())
    {
        putUp(server, vendor, prepare);
    }

    // The shared server cleared of earlier cases' script and records, and
    // `vendor` on it (after `prepare`), with deploy.ini pointing at it.
    static void putUp(StubHttpsServer& server, VendorStandIn& vendor,
                      const std::function<void(VendorStandIn&)>& prepare)
    {
        server.setHoldReplies(false);
        server.clearScript();
        server.clearRequests();
        if (prepare)
            prepare(vendor);
        vendor.registerOn(server);
        vendor.applyDeploySettings(server);
    }
    bool isValid() const { return m_trusted && env.isValid(); }

    TestEnv env;
    VendorStandIn vendor;

private:
    bool m_trusted;
};
