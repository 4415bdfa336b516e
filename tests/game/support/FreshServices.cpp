// Every test of the game gets its own services object: made before the test's fixture, current
// while it runs, and gone after the fixture, so no test sees what another one left behind.
#include "engine/render/KeptFrameWatch.hpp"
#include "game/Services.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace glimmet::testing {

namespace {

class FreshServices : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_services = std::make_unique<Services>();
        m_current = std::make_unique<Services::Current>(*m_services);
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        m_current.reset();
        m_services.reset();
    }

private:
    std::unique_ptr<Services> m_services;
    std::unique_ptr<Services::Current> m_current;
};

// Registered while the program starts, before the test runner looks at its listeners.
const bool REGISTERED = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return true;
}();

} // namespace

} // namespace glimmet::testing
