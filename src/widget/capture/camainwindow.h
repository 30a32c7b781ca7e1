#pragma once
// CaMainWindow: the owner of the screen capture. It is never shown; it opens
// a capture on every screen and passes on the capture's OCR request.
#include "widget/capture/capturescreen.h"

#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>

namespace Ui {
class CaMainWindow;
}

class CaMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CaMainWindow(QWidget* parent = nullptr);
    ~CaMainWindow() override;

    // The screens a capture covers, each grabbed whole (the desktop's screens
    // by default; tests lay out their own).
    using ScreenSource = std::function<QList<CaptureScreen>()>;
    void setScreenSource(ScreenSource source);

public slots:
    // Opens a capture on every screen; does nothing while one is open.
    void startScreen();

signals:
    // A capture ended with OCR (2) or OCR and translation (1); the image is
    // in AppPaths::ocrPng().
    void onSignalsTransferButtonClicked(int value);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void relayTransfer(int value);

private:
    std::unique_ptr<Ui::CaMainWindow> ui;
    ScreenSource m_screens;
};
