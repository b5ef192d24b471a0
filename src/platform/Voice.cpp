/*
 * Speaks sentences through a sink, either one that was set or the built-in text-to-speech engine,
 * and announces the end of each. A Voice numbers its sentences and hands the sink a callback; the
 * callback posts to the event loop, where spoken() is emitted only if that sentence is still the
 * current one. The engine sink is shared by the Voices that use it and holds one pending callback,
 * so a new sentence drops the one before it.
 */
#include "platform/Voice.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextToSpeech>
#include <QTimer>

namespace qv {

namespace {

SpeechSink*& sinkSlot()
{
    static SpeechSink* sink = nullptr;
    return sink;
}

// The real engine: one QTextToSpeech for the run, made on the first sentence
// and owned by the application object.
class EngineSink : public SpeechSink {
public:
    void say(const QString& text, std::function<void()> done) override
    {
        // The earlier sentence's callback is dropped here without being called.
        stop();
        QTextToSpeech* engine = this->engine();
        if (!engine || engine->state() == QTextToSpeech::Error) {
            done();
            return;
        }
        // Set before the engine is called, since it may change state or fail within say();
        // finish() then has a callback to run, and the watch is not started afterwards.
        pending_ = std::move(done);
        started_ = false;
        engine->say(text);
        // An engine that does not start within the watch's time never will.
        if (pending_ && !started_) watch_->start();
    }

    void stop() override
    {
        // Cleared before the engine stops, so that the Ready state which follows finds no callback
        // and announces nothing.
        pending_ = nullptr;
        if (watch_) watch_->stop();
        if (engine_ && engine_->state() == QTextToSpeech::Speaking) engine_->stop();
    }

private:
    static constexpr int StartWatchMs = 15000;

    QTextToSpeech* engine()
    {
        if (engine_) return engine_;
        if (!QCoreApplication::instance() || QTextToSpeech::availableEngines().isEmpty()) return nullptr;
        engine_ = new QTextToSpeech(QCoreApplication::instance());
        // The timer is the engine's child and goes with it when the application object is
        // destroyed. This sink is static and lives longer, so it holds both by QPointer, which
        // then reads null.
        watch_ = new QTimer(engine_);
        watch_->setSingleShot(true);
        watch_->setInterval(StartWatchMs);
        QObject::connect(watch_, &QTimer::timeout, engine_, [this] {
            if (!started_) finish();
        });
        QObject::connect(engine_, &QTextToSpeech::stateChanged, engine_, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Speaking) {
                started_ = true;
                watch_->stop();
            } else if (state == QTextToSpeech::Error || (state == QTextToSpeech::Ready && started_)) {
                finish();
            }
        });
        QObject::connect(engine_, &QTextToSpeech::errorOccurred, engine_, [this] { finish(); });
        return engine_;
    }

    void finish()
    {
        if (watch_) watch_->stop();
        // Moved out before the call, so a second signal for the same sentence finds nothing to
        // run, and the callback may itself start a new sentence.
        std::function<void()> done = std::move(pending_);
        pending_ = nullptr;
        if (done) done();
    }

    QPointer<QTextToSpeech> engine_;
    QPointer<QTimer> watch_;
    std::function<void()> pending_;
    bool started_ = false;
};

EngineSink& engineSink()
{
    static EngineSink sink;
    return sink;
}

SpeechSink& activeSink()
{
    if (SpeechSink* s = sinkSlot()) return *s;
    return engineSink();
}

} // namespace

// The sink is not owned and must outlive its use; null brings the engine back.
void SetSpeechSink(SpeechSink* sink) { sinkSlot() = sink; }
SpeechSink* CurrentSpeechSink() { return sinkSlot(); }

QStringList SpeechEngines() { return QTextToSpeech::availableEngines(); }

Voice::Voice(QObject* parent) : QObject(parent) {}

Voice::~Voice()
{
    if (speaking_) activeSink().stop();
}

void Voice::say(const QString& text)
{
    // The number tells a late callback from a current one: if sentence 1 is stopped, the counter
    // goes to 2, and an announcement of 1 already queued is discarded.
    const quint64 sentence = ++sentence_;
    speaking_ = true;
    QPointer<Voice> self(this);
    activeSink().say(text, [self, sentence] {
        if (!self) return;
        // Announced from the event loop, so the caller has returned first.
        QMetaObject::invokeMethod(
            self.data(),
            [self, sentence] {
                // Checked again here because the Voice may have been destroyed, stopped or given a
                // new sentence while the call was queued. The speaking_ test also keeps a callback
                // run twice from announcing twice.
                if (!self || self->sentence_ != sentence || !self->speaking_) return;
                self->speaking_ = false;
                emit self->spoken();
            },
            Qt::QueuedConnection);
    });
}

void Voice::stop()
{
    ++sentence_;
    if (speaking_) activeSink().stop();
    speaking_ = false;
}

} // namespace qv
