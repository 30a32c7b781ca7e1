#pragma once
// Stands in for the control centre's single shots (its delayed-step runner):
// every step is kept with the delay asked for and runs only when the test
// moves the clock on, in the order the steps fall due (steps added meanwhile
// included). The clock is virtual, starts at 0 and is the fakes' clock
// (FakeClock) while this exists, so key batches and clipboard changes carry
// the time at which the centre's steps made them.
//
//   ManualDelays delays;
//   centre->setDelayedStepRunner(delays.runner());
//   ... a final result ...
//   delays.advance(500);   // runs what is due by then
//
// GUI thread only (the centre asks on it); the clock may be read anywhere.
#include "business/funcontrolcenter.h"

#include <QList>

#include <atomic>
#include <functional>
#include <memory>

class ManualDelays {
public:
    ManualDelays();
    ~ManualDelays();
    ManualDelays(const ManualDelays&) = delete;
    ManualDelays& operator=(const ManualDelays&) = delete;

    FunControlCenter::DelayedStepRunner runner();

    qint64 now() const { return m_state->now.load(); }
    int pending() const { return m_state->steps.size(); }
    // Every delay asked for, in the order asked.
    QList<int> delaysAsked() const { return m_state->asked; }
    // Runs every step due within `ms` from now, each at its own time, then
    // leaves the clock at now + ms.
    void advance(qint64 ms);
    // Runs steps, moving the clock to each, until none is left.
    void runAll();

private:
    struct Step {
        qint64 due;
        quint64 order;
        std::function<void()> run;
    };
    struct State {
        std::atomic<qint64> now{0};
        quint64 next = 0;
        QList<Step> steps;
        QList<int> asked;
    };
    bool runNextDueBy(qint64 limit);
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
