// One QCoreApplication for every test executable of this folder: queued
// notifications and future continuations need its event loop. Tests must not
// make an application object of their own.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            application_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "database-tests";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
} // namespace
