// The service's time: whole seconds since 1970-01-01 UTC, from the system or, in tests, set by hand.
#pragma once

namespace glimmet::server {

class Clock {
public:
    virtual ~Clock() = default;
    virtual long long now() const = 0;
};

class SystemClock final : public Clock {
public:
    long long now() const override;
};

} // namespace glimmet::server
