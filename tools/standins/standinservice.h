#pragma once
// One service of zym-standins. Each service adds its routes to the shared
// servers and names the deploy.ini entries that point Zym at them. To add a
// service: write a registration function in its own file and list it in
// standinServices() (standinservice.cpp).
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class StubHttpsServer;
class StubWebSocketServer;

struct StandInContext {
    StubHttpsServer& https;        // one HTTPS server on 127.0.0.1 for every service
    StubWebSocketServer& wss;      // one secure websocket server on 127.0.0.1
    QObject& owner;                // parent for objects a service keeps alive
    QList<QPair<QString, QString>> deployEntries;  // filled by the services
};

struct StandInService {
    QString name;
    QString description;
    std::function<void(StandInContext&)> registerOn;
};

QList<StandInService> standinServices();
