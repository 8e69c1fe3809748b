#pragma once

#include "platform/Speller.h"

#include <QHash>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace richview {

// The live checking's own thread. It takes the text of a paragraph, splits it
// into words and only asks the spell checker whether each is acceptable; the
// answer goes back through the delivery function, which must hand it to the
// user-interface thread. A paragraph asked for again before its turn is
// checked once, in its newest form.
class SpellingWorker {
public:
    struct Job {
        int box = 0;
        int block = 0;
        QString text;
        platform::SpellingWordOptions options;
    };
    struct Result {
        int box = 0;
        int block = 0;
        QString text;
        quint64 generation = 0; // the checker's when the words were judged
        std::vector<platform::WordSpan> misspelled;
    };
    using Deliver = std::function<void(Result)>;

    SpellingWorker(const platform::Speller& speller, Deliver deliver);
    ~SpellingWorker();
    SpellingWorker(const SpellingWorker&) = delete;
    SpellingWorker& operator=(const SpellingWorker&) = delete;

    void post(Job job);
    // Drops what is waiting for the box.
    void forget(int box);
    // Returns once everything posted so far has been checked and delivered.
    void waitIdle();
    bool idle();

private:
    using Key = std::pair<int, int>;
    void run();
    Result check(const Job& job);

    const platform::Speller& m_speller;
    Deliver m_deliver;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Key> m_order;
    std::map<Key, Job> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    // Verdicts remembered on the checking thread while the checker's generation stays.
    QHash<QString, bool> m_verdicts;
    quint64 m_verdictGeneration = 0;
    std::thread m_thread;
};

} // namespace richview
