#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTest>
#include <chrono>
#include <ctime>

#include "Pointer.h"
#include "Watch.h"

namespace pivra::testing {
namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Between events the program has nothing to do: no timer of its own, no loop that polls,
// so the event loop sleeps and the process takes no processor time.
TEST(Idle, NoTimersAndNoProcessorTimeBetweenEvents) {
    Form1 form;
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // A measuring movement, one off the band and a click first, so that whatever they might
    // start would be running.
    PointerTo(form, QPointF(390, 20));
    ClickAt(form, QPointF(700, 480));
    PointerTo(form, QPointF(100, 450));
    PointerTo(form, QPointF(600, 100));
    QCoreApplication::processEvents();
    ASSERT_FALSE(form.Label1()->isHidden()) << "the movements did not reach the window";

    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    QList<QObject*> objects = form.findChildren<QObject*>();
    objects.prepend(&form);
    for (QObject* o : objects) {
        EXPECT_TRUE(dispatcher->registeredTimers(o).isEmpty())
            << o->metaObject()->className() << " has a timer";
    }
    EXPECT_TRUE(form.findChildren<QTimer*>().isEmpty());

    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    QEventLoop idle;
    QTimer::singleShot(1000, &idle, &QEventLoop::quit);
    idle.exec();
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    EXPECT_GE(wall, 0.95);
    EXPECT_LT(cpu, 0.05) << "the idle second took " << cpu * 1000 << " ms of processor time";
}

}  // namespace
}  // namespace pivra::testing
