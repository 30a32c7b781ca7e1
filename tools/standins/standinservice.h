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

// The serials the vendor stand-in knows besides "ZYM0000001": the drop-in
// receiver's mouse (its default), and one whose profile picks the Microsoft engine.
inline constexpr char kSimulatedSerial[] = "a1b2c3d4e5f6";
inline constexpr char kSimulatedMicrosoftSerial[] = "a1b2c3d4e5f7";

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
