#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

// One application object for the whole run, made only when tests run (not when they are
// listed), on the offscreen platform: real windows and events, no display.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setApplicationName(QStringLiteral("Pivra"));
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[12] = "pivra_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const Qt =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
