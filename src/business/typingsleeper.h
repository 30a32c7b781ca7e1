#pragma once

// The pauses of the typing worker. The worker only asks for them; tests
// install a sleeper that records what was asked instead of waiting.
class TypingSleeper {
public:
    virtual ~TypingSleeper() = default;
    virtual void sleep(int ms) = 0;
};

// Sleeps the calling thread.
class ThreadSleeper : public TypingSleeper {
public:
    void sleep(int ms) override;
};
