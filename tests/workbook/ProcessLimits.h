#pragma once
// Limits a test puts on its own process, so that a fault that would eat the
// machine's memory or disk fails the test instead.
//
//   zeptest::LimitAddressSpace(1024 * 1024 * 1024);   // 1 GB more than now
//   { zeptest::FileSizeLimit full(4096);  ... writes past 4 KB fail ... }

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

namespace zeptest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// The process's address space as it stands, in bytes (0 when unknown).
inline qint64 AddressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Lets the process grow by at most `extra` bytes of address space from now on
// (allocations past it fail). The address sanitizer reserves far more address
// space than it uses, so under it nothing is limited.
inline bool LimitAddressSpace(qint64 extra)
{
    if (kAddressSanitizer)
        return false;
    const qint64 now = AddressSpaceInUse();
    if (now <= 0)
        return false;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(now + extra);
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// A disk that fills at `bytes` for every file the process writes while it
// lives: a write past it fails (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool isSet() const { return set_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool set_ = false;
};

} // namespace zeptest
