// A name server that reads every query and never answers, for tests of what
// the program does while a look-up hangs. The test runs apart (TestApart.h)
// in a user, mount and network namespace of its own: its /etc/resolv.conf
// names 127.0.0.1 with a 30 s time-out, and a UDP socket there takes the
// queries. Nothing can leave the machine: the namespace has the loopback
// interface alone.
//
//     TEST_F(X, Y) { if (!WithSilentNameServer()) return; ... }
#pragma once

#include "support/TestApart.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cstring>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv::test {

// A host name that only the name server could answer.
inline constexpr const char* UnansweredHost = "updates.quorvane.test";

// In the test's process: runs the test apart with the silent name server and
// returns false (the test returns); skips it where namespaces of one's own
// cannot be made. In the child: sets the server up and returns true.
inline bool WithSilentNameServer()
{
    const QStringList wrapper = {QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                 QStringLiteral("--mount"), QStringLiteral("--net"), QStringLiteral("--")};
    if (!RunningApart()) {
        QProcess probe;
        probe.start(wrapper.first(), wrapper.mid(1) << QStringLiteral("true"));
        if (!probe.waitForFinished(10000) || probe.exitCode() != 0) {
            [] { GTEST_SKIP() << "no namespaces of one's own here: a silent name server cannot be made"; }();
            return false;
        }
        return RunApart(wrapper);
    }
    static QTemporaryDir folder;
    const QString conf = folder.filePath(QStringLiteral("resolv.conf"));
    QFile file(conf);
    if (!file.open(QIODevice::WriteOnly)
        || file.write("nameserver 127.0.0.1\noptions timeout:30 attempts:1\n") < 0) {
        ADD_FAILURE() << "resolv.conf could not be written";
        return false;
    }
    file.close();
    if (mount(QFile::encodeName(conf).constData(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
        ADD_FAILURE() << "resolv.conf could not be put in place: " << std::strerror(errno);
        return false;
    }
    // The namespace's loopback interface starts down.
    const int control = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = ioctl(control, SIOCGIFFLAGS, &request) == 0
        && (request.ifr_flags |= IFF_UP, ioctl(control, SIOCSIFFLAGS, &request) == 0);
    close(control);
    if (!up) {
        ADD_FAILURE() << "the loopback interface could not be brought up: " << std::strerror(errno);
        return false;
    }
    // Open for the whole run: queries queue there unread.
    static const int server = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ADD_FAILURE() << "the name server could not listen: " << std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace qv::test
