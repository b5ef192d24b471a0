// Records the sounds the program would play in a test, in place of the real
// player. The fixture installs one for every test.
#pragma once

#include "platform/SoundPlayer.h"

#include <QFileInfo>
#include <QStringList>

namespace qv::test {

class SoundRecorder : public SoundSink {
public:
    void play(const QString& path) override
    {
        played_.append(path);
        events_.append(QStringLiteral("play ") + QFileInfo(path).fileName());
        playing_ = path;
    }
    void stop() override
    {
        if (!playing_.isEmpty()) events_.append(QStringLiteral("stop ") + QFileInfo(playing_).fileName());
        playing_.clear();
    }

    // Full paths of the sounds started, in order.
    const QStringList& played() const { return played_; }
    // File names of the sounds started, in order.
    QStringList playedNames() const
    {
        QStringList out;
        for (const QString& p : played_) out.append(QFileInfo(p).fileName());
        return out;
    }
    // "play <name>" and "stop <name>" (a stop while nothing plays is not listed).
    const QStringList& events() const { return events_; }
    // Full path of the sound that plays now, "" when none.
    const QString& playing() const { return playing_; }
    void clear()
    {
        played_.clear();
        events_.clear();
        playing_.clear();
    }

private:
    QStringList played_;
    QStringList events_;
    QString playing_;
};

} // namespace qv::test
