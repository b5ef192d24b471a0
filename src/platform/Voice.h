// The speech seam: the program says sentences aloud through here. The program
// uses QtTextToSpeech (the flite engine); a test installs a sink that records
// the sentences and reports each one said.
//
// A sentence always ends: an engine that reports an error, no engine at all,
// or an engine that never starts speaking counts as having said it, so no
// caller waits for ever.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace qv {

class SpeechSink {
public:
    virtual ~SpeechSink() = default;
    // Starts saying `text` in the default voice (a sentence being said is
    // dropped first) and calls `done` once when it has been said or cannot be.
    // `done` may be called before say() returns.
    virtual void say(const QString& text, std::function<void()> done) = 0;
    // Stops speaking; the pending `done` is dropped, never called.
    virtual void stop() = 0;
};

// Installs a sink (tests); nullptr restores the real engine.
void SetSpeechSink(SpeechSink* sink);
SpeechSink* CurrentSpeechSink();

// The names of the speech engines installed (empty: every sentence is said at
// once, silently).
QStringList SpeechEngines();

// A voice that says one sentence at a time and announces each one said.
class Voice : public QObject {
    Q_OBJECT
public:
    explicit Voice(QObject* parent = nullptr);
    ~Voice() override;

    // Says `text`; spoken() follows once it is said, never before say()
    // returns. A sentence still being said is dropped without its spoken().
    void say(const QString& text);
    // Stops speaking; no spoken() follows for the sentence dropped.
    void stop();
    bool isSpeaking() const { return speaking_; }

signals:
    void spoken();

private:
    quint64 sentence_ = 0;
    bool speaking_ = false;
};

} // namespace qv
