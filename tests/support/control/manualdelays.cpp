/*
 * Steps live in a shared state that the runner holds only weakly, so a runner that outlives this
 * object quietly drops what it is given. Both ways of moving the clock loop over one helper that
 * picks, removes and runs a single step.
 */
#include "manualdelays.h"

#include "fakes/fakeplatform.h"

#include <limits>

ManualDelays::ManualDelays()
{
    std::shared_ptr<State> state = m_state;
    FakeClock::set([state] { return state->now.load(); });
}

ManualDelays::~ManualDelays()
{
    FakeClock::set({});
}

FunControlCenter::DelayedStepRunner ManualDelays::runner()
{
    std::weak_ptr<State> weak = m_state;
    return [weak](int ms, std::function<void()> step) {
        if (std::shared_ptr<State> state = weak.lock()) {
            state->asked.append(ms);
            state->steps.append(Step{state->now.load() + ms, state->next++, std::move(step)});
        }
    };
}

bool ManualDelays::runNextDueBy(qint64 limit)
{
    int first = -1;
    for (int i = 0; i < m_state->steps.size(); ++i) {
        const Step& s = m_state->steps.at(i);
        if (s.due > limit)
            continue;
        if (first < 0 || s.due < m_state->steps.at(first).due
            || (s.due == m_state->steps.at(first).due && s.order < m_state->steps.at(first).order))
            first = i;
    }
    if (first < 0)
        return false;
    // Taken out before it runs, because a step may ask for further steps and so change the list.
    Step step = m_state->steps.takeAt(first);
    m_state->now.store(qMax(m_state->now.load(), step.due));
    step.run();
    return true;
}

void ManualDelays::advance(qint64 ms)
{
    // Fixed before the loop, since each step moves now(): from 100, advance(500) ends at 600.
    const qint64 until = now() + ms;
    while (runNextDueBy(until)) {
    }
    m_state->now.store(until);
}

void ManualDelays::runAll()
{
    while (runNextDueBy(std::numeric_limits<qint64>::max())) {
    }
}
