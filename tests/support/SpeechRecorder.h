// Records the sentences the program would say in a test, in place of the
// real speech engine, and reports each one said. The fixture installs one
// for every test.
#pragma once

#include "platform/Voice.h"

#include <QStringList>

namespace qv::test {

class SpeechRecorder : public SpeechSink {
public:
    void say(const QString& text, std::function<void()> done) override
    {
        said_.append(text);
        done();
    }
    void stop() override { ++stops_; }

    // The sentences, in order.
    const QStringList& said() const { return said_; }
    int stops() const { return stops_; }
    void clear()
    {
        said_.clear();
        stops_ = 0;
    }

private:
    QStringList said_;
    int stops_ = 0;
};

} // namespace qv::test
