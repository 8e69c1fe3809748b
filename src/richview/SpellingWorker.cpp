/*
 * Runs one background thread that checks the paragraphs queued by post. m_order keeps the (box,
 * block) keys in the order first posted, and m_pending the newest job for each key; m_lock guards
 * both. run takes one job at a time, checks it with the lock released and hands the result to the
 * delivery function. idle and waitIdle count m_busy as well as the queue, so a job taken but not
 * yet delivered still counts as pending.
 */
#include "richview/SpellingWorker.h"

namespace richview {
namespace {

// Enough for the words of any deck; past it the memory is given back.
constexpr qsizetype MaxRememberedVerdicts = 200000;

} // namespace

SpellingWorker::SpellingWorker(const platform::Speller& speller, Deliver deliver)
    : m_speller(speller)
    , m_deliver(std::move(deliver))
    , m_thread([this] { run(); })
{
}

SpellingWorker::~SpellingWorker()
{
    {
        const std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SpellingWorker::post(Job job)
{
    {
        const std::lock_guard lock(m_lock);
        const Key key{job.box, job.block};
        // Posting a paragraph that is still waiting replaces its job but keeps its place in the
        // queue.
        const auto [it, inserted] = m_pending.insert_or_assign(key, std::move(job));
        if (inserted)
            m_order.push_back(key);
    }
    m_wake.notify_one();
}

void SpellingWorker::forget(int box)
{
    const std::lock_guard lock(m_lock);
    std::erase_if(m_order, [box](const Key& key) { return key.first == box; });
    std::erase_if(m_pending, [box](const auto& entry) { return entry.first.first == box; });
    // Forgetting can empty the queue, so anyone waiting in waitIdle is woken.
    if (m_order.empty() && !m_busy)
        m_idle.notify_all();
}

void SpellingWorker::waitIdle()
{
    std::unique_lock lock(m_lock);
    m_idle.wait(lock, [this] { return m_order.empty() && !m_busy; });
}

bool SpellingWorker::idle()
{
    const std::lock_guard lock(m_lock);
    return m_order.empty() && !m_busy;
}

void SpellingWorker::run()
{
    std::unique_lock lock(m_lock);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_order.empty(); });
        if (m_stop)
            return;
        const Key key = m_order.front();
        m_order.pop_front();
        Job job = std::move(m_pending.at(key));
        m_pending.erase(key);
        m_busy = true;
        // The lock is released while checking and delivering, so post and forget are not held up
        // meanwhile.
        lock.unlock();
        m_deliver(check(job));
        lock.lock();
        m_busy = false;
        // Idle waiters are woken only once the queue is empty after a delivery.
        if (m_order.empty())
            m_idle.notify_all();
    }
}

SpellingWorker::Result SpellingWorker::check(const Job& job)
{
    Result result{job.box, job.block, job.text, m_speller.generation(), {}};
    // The remembered verdicts are cleared when the checker's generation changes, or when they pass
    // 200000 words, so old verdicts never outlive a change to the checker.
    if (result.generation != m_verdictGeneration || m_verdicts.size() > MaxRememberedVerdicts) {
        m_verdicts.clear();
        m_verdictGeneration = result.generation;
    }
    for (const platform::WordSpan& span : platform::spellingWords(job.text, job.options)) {
        const QString word = job.text.mid(span.start, span.length);
        auto it = m_verdicts.find(word);
        if (it == m_verdicts.end())
            it = m_verdicts.insert(word, m_speller.isAcceptable(word));
        // Each word is judged once per generation; repeats are answered from the remembered
        // verdict.
        if (!it.value())
            result.misspelled.push_back(span);
    }
    return result;
}

} // namespace richview
