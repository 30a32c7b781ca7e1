#pragma once
// The Bluetooth LE link to the mouse: finds nearby LE devices whose name
// belongs to one of the product's models, tries them one after another, finds
// the mouse's data and command services, switches their notifications on and
// hands every value to `MouseDevice` (`dataReceived`). Commands go out on the
// command characteristic, in 20-byte pieces; where the mouse confirms writes,
// the pieces of one frame wait for each other's confirmation in a queue.
//
// Everything a nearby device sends (its name, its services, its values) is
// untrusted: it is only logged, compared and handed to the bounds-checked
// reply parser. A device that connects but does not show the mouse's two
// services in time is let go for the rest of the scan, so no neighbour can
// keep the mouse from linking. A scan that links nothing is repeated until a
// link is up or scanning is stopped.
#include "core/device/connections/blebackend.h"
#include "core/device/connections/blelink.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <memory>

class BLEInterface : public BleLink {
    Q_OBJECT
public:
    static inline const QBluetoothUuid kDataService{QStringLiteral("{0000ae40-0000-1000-8000-00805f9b34fb}")};
    static inline const QBluetoothUuid kCmdService{QStringLiteral("{0000ae50-0000-1000-8000-00805f9b34fb}")};
    static constexpr int kWriteChunk = 20;

    struct Timings {
        int discoveryTimeoutMs = 5000;
        int connectCheckMs = 3000;   // a device that has not connected by then is dropped
        int readPollMs = 3000;
        int writeConfirmMs = 2000;   // longest wait for one confirmed piece of a write
        int dropAfterErrorMs = 100;
        int adapterRetryMs = 5000;  // a scan asked for while the adapter is off or missing
        int serviceDiscoveryMs = 10000; // a connected device that has not shown the mouse's services by then is dropped
        int rescanMs = 5000;        // a scan that linked nothing is repeated this long after it ended
    };

    // The shared link, made on the first call with that parent over the Qt
    // Bluetooth backend (in sharedmouse.cpp, with the platform's say on
    // whether it may run); `ExitInstance` deletes it.
    static BLEInterface* getInstance(QObject* parent);
    static BLEInterface* existingInstance();
    static void ExitInstance();

    // Tests make their own with a fake backend. Without a backend, or when
    // `disabled`, every operation returns at once.
    explicit BLEInterface(std::unique_ptr<BleBackend> backend, QObject* parent = nullptr,
                          bool disabled = false);
    ~BLEInterface() override;

    void setTimings(const Timings& timings);

    bool isLinked() const override { return m_linked; }
    void cmdwrite(const QByteArray& data) override;
    void scanDevices() override;
    void stopScanning() override;
    bool hasCandidates() const override { return !m_candidates.isEmpty(); }
    void stopLink() override;
    void disconnectDevice();

    bool isDisabled() const { return m_disabled; }
    QString macText() const { return m_macText; }
    int candidateCount() const { return m_candidates.size(); }
    bool hasController() const { return m_controller != nullptr; }
    bool isWaitingForAdapter() const { return m_adapterRetry.isActive(); }
    // Scans are repeated until a link is up or scanning is stopped.
    bool keepsScanning() const { return m_keepScanning; }
    BleBackend* backend() const { return m_backend.get(); }

signals:
    void connectedChanged(bool connected);

private:
    void startDiscovery();
    // The scan linked nothing: told once per outage, tried again later.
    void scanEnded();
    void rescan();
    void addDevice(const QBluetoothDeviceInfo& info);
    void connectCurrentDevice();
    void checkConnectDevice();
    void dropController();
    void dropReadTimers();
    // The connected device is not the mouse: let go for this scan, and the
    // scan goes on.
    void passOver(const char* why);
    void onDeviceConnected();
    void onDeviceDisconnected();
    void linkDown();
    void onServiceScanDone();
    void update_currentService();
    // The log texts of one service's events.
    struct ServiceLog {
        const char* state;
        const char* changed;
        const char* read;
        const char* written;
        const char* discovering;
    };
    // Connects the service's signals and discovers its details (or, when
    // they are known, walks its characteristics with `search`).
    void watchService(BleService* service, const ServiceLog& log, void (BLEInterface::*search)(),
                      void (BLEInterface::*onError)(QLowEnergyService::ServiceError));
    void dropServices();
    void searchCharacteristic();
    void searchcmdCharacteristic();
    void read();
    void onDeviceScanError(QBluetoothDeviceDiscoveryAgent::Error error);
    void onScanFinished();
    void waitForAdapter();
    void onControllerError(QLowEnergyController::Error error);
    void serviceError(QLowEnergyService::ServiceError error);
    void servicecmdError(QLowEnergyService::ServiceError error);
    void dropLater();
    void setLinked(bool linked);
    void sendPieces();
    void onPieceWritten(const QBluetoothUuid& characteristic);
    // No confirmation (or an error) for the piece a frame waits on: the rest
    // of that frame is given up.
    void dropWaitingFrame(const char* why);
    void clearWrites();
    bool quietScans() const { return m_outageTold; }

    struct Found {
        QBluetoothUuid read, write, notify;
        bool writeNoResponse = false;
    };
    Found walkCharacteristics(BleService* service, QTimer*& readTimer);

    static BLEInterface* s_shared;

    std::unique_ptr<BleBackend> m_backend;
    bool m_disabled;
    Timings m_timings;
    QList<QBluetoothDeviceInfo> m_candidates;
    QList<QBluetoothAddress> m_passedOver; // in this scan
    QTimer m_serviceTimer;
    bool m_connectStarted = false;
    QPointer<BleController> m_controller;
    QList<QBluetoothUuid> m_services;
    QPointer<BleService> m_dataService;
    QPointer<BleService> m_cmdService;
    Found m_data, m_cmd;
    QPointer<QTimer> m_dataReadTimer;
    QPointer<QTimer> m_cmdReadTimer;
    QTimer m_checkTimer;
    QTimer m_adapterRetry;
    bool m_waitingLogged = false;
    bool m_keepScanning = false;
    QTimer m_rescanTimer;
    bool m_outageTold = false;

    // A piece of a command frame waiting to be written; a piece that
    // continues a frame waits until every write before it is confirmed.
    struct Piece {
        QByteArray bytes;
        bool continuesFrame = false;
    };
    QList<Piece> m_writeQueue;
    int m_unconfirmed = 0; // confirmed writes out and not yet confirmed
    QTimer m_confirmTimer;
    bool m_linked = false;
    QLowEnergyService::WriteMode m_cmdWriteMode = QLowEnergyService::WriteWithResponse;
    QString m_macText;
};
