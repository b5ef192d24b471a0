// A thread the program starts never ends the program with what its work
// throws: the reason reaches whoever asked, in words.
#include "platform/Failure.h"
#include "platform/Thread.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <new>
#include <stdexcept>

namespace {

using qv::Failure;

// Each pair holds a piece of work and the text its failure must give: a Failure passes on its own
// words, bad_alloc gets a fixed sentence, and anything else, even a thrown int, gets the general
// one.
TEST(ThreadTest, WhatAThreadsWorkThrowsReachesItsFailureInWords)
{
    const std::pair<std::function<void()>, QString> cases[] = {
        {[] { throw Failure(Failure::DatabaseError, QStringLiteral("the disk is full")); }, QStringLiteral("the disk is full")},
        {[] { throw std::bad_alloc(); }, QStringLiteral("there is not enough memory for it")},
        {[] { throw std::runtime_error("vector"); }, QStringLiteral("the program met an error it did not expect")},
        {[] { throw 42; }, QStringLiteral("the program met an error it did not expect")},
        {[] {}, QString()},
    };
    for (const auto& [work, expected] : cases) {
        // Shared, because both callables keep a copy and may outlive this pass of the loop.
        auto said = std::make_shared<std::promise<QString>>();
        qv::StartThread(
            [work, said] {
                work();
                // Reached only when the work did not throw, so the promise is set once, here or by
                // the failure callable.
                said->set_value(QString());
            },
            [said](const QString& why) { said->set_value(why); });
        std::future<QString> answer = said->get_future();
        // An assertion, since get() below would block without end on a promise nobody sets.
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready) << expected.toStdString();
        EXPECT_EQ(answer.get(), expected);
    }
}

} // namespace
