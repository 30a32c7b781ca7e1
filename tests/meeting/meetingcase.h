#pragma once
// One meeting window on a control centre built against every stand-in (the
// vendor's key set and meeting summary, speech, translation), in the rig's
// own application folder. The window's two store waits are short, and its
// save dialog answers what the case sets.
#include "business/funcontrolcenter.h"
#include "controlcentrerig.h"
#include "meetingminutes.h"

#include <QSignalSpy>
#include <QStringList>

#include <memory>

struct MeetingCase {
    // Starts the stand-ins; the centre and the window come with build().
    bool start() { return rig.start(ControlCentreRig::keySetCredentials()); }
    // A new centre and window (the rig stays).
    void build()
    {
        window.reset();
        centre = rig.build();
        window = std::make_unique<MeetingMinutes>(centre.get());
        window->setSaveDialog([this](QWidget*, const QString& title, const QString& folder, const QString& filter) {
            dialogs << QStringList{title, folder, filter};
            return saveAnswer;
        });
        stored = std::make_unique<QSignalSpy>(window.get(), &MeetingMinutes::tranlateFinish);
        summaries = std::make_unique<QSignalSpy>(window.get(), &MeetingMinutes::aiSummaryFinish);
        started = std::make_unique<QSignalSpy>(window.get(), &MeetingMinutes::recordingStarted);
    }
    ~MeetingCase()
    {
        stored.reset();
        summaries.reset();
        started.reset();
        window.reset();
        centre.reset();
    }

    ControlCentreRig rig;
    std::unique_ptr<FunControlCenter> centre;
    std::unique_ptr<MeetingMinutes> window;
    std::unique_ptr<QSignalSpy> stored;     // tranlateFinish(origin, translate)
    std::unique_ptr<QSignalSpy> summaries;  // aiSummaryFinish()
    std::unique_ptr<QSignalSpy> started;    // recordingStarted()
    QString saveAnswer;                     // what the save dialog answers
    QList<QStringList> dialogs;             // title, folder, filter of each dialog
};
