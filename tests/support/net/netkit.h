#pragma once
// The network test kit in one include: a test CA made at run time (testca.h),
// the HTTPS stand-in (stubhttpsserver.h), the secure websocket stand-in
// (stubwebsocketserver.h), and the step that makes the program trust the test
// CA the way a deployment's tlsCaFile is trusted.
//
// Link `zym_netsupport`. A typical case:
//   TestEnv env;                               // own application folder
//   NetKit::trustTestCa(env.appDir());         // deploy.ini tlsCaFile + Qt defaults
//   StubHttpsServer server;  QVERIFY(server.start());
//   DeploySettings::setValue("someHost", server.origin());
#include "stubhttpsserver.h"
#include "stubwebsocketserver.h"
#include "testca.h"

namespace NetKit {

// Writes ca's certificate to <appDir>/test-ca.pem, names it as deploy.ini's
// tlsCaFile and adds it to Qt's default TLS configuration, as start-up does.
// Returns the file's path (empty on failure).
QString trustTestCa(const QString& appDir, const TestCa& ca = TestCa::shared());

} // namespace NetKit
