// Starts one window the way the program starts its own and ends the process at a chosen
// moment, so that the benchmarks can time a whole start or take a whole process's peak
// memory. Usage: pivra_launch pivra|floor|labelled start|run
//   pivra: the program's window; floor: the bare picture; labelled: the picture and a label;
//   start: at the first frame whose picture area is fully painted and on the screen, prints
//          the CPU time the process has used, all its threads, in nanoseconds, and ends;
//   run:   after that frame goes through a mixed use of movements and clicks, then prints the
//          process's peak resident memory in KiB.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Floor.h"
#include "Form1.h"
#include "ProtractorPicture.h"
#include "Stage.h"
#include "XConnection.h"

namespace {

// The high-water mark of this process's own memory. A child's getrusage figure would not
// do: it is never below the parent's size at the fork.
long PeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

long long CpuNs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ns = [](const timeval& t) { return t.tv_sec * 1'000'000'000LL + t.tv_usec * 1000LL; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// On an X server, a request that waits for its answer: by then the server has drawn every
// frame the window sent it before.
void ReachTheScreen() {
    xcb_connection_t* connection = pivra::XConnection();
    if (!connection) return;
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Watches the paint events of the window and of everything in it, once the window fills the
// screen as a maximised one does, until, put together, they have covered the picture area (as
// far as the window shows it); what follows is queued, so it runs once that frame has been
// flushed and control is back in the event loop.
class FirstFullFrame : public QObject {
  public:
    FirstFullFrame(QWidget& window, bool run) : window_(window), run_(run) {
        const QList<QWidget*> parts = window.findChildren<QWidget*>() << &window;
        for (QWidget* part : parts) part->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || done_) return false;
        const QWindow* handle = window_.windowHandle();
        if (!handle || handle->frameGeometry().size() != handle->screen()->availableSize())
            return false;
        auto* part = static_cast<QWidget*>(watched);
        painted_ += static_cast<QPaintEvent*>(event)->region().translated(
            part->mapTo(&window_, QPoint(0, 0)));
        const QRegion shown =
            QRect(0, 0, pivra::PictureWidth, pivra::PictureHeight) & window_.rect();
        if ((shown - painted_).isEmpty()) {
            done_ = true;
            QMetaObject::invokeMethod(
                qApp, [this] { Finish(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void Finish() {
        ReachTheScreen();
        if (run_) {
            pivra::bench::Workload(window_);
            std::printf("%ld\n", PeakKiB());
        } else {
            std::printf("%lld\n", CpuNs());
        }
        std::fflush(stdout);
        // Leaves without tearing down, which is no part of the figures.
        ::_exit(0);
    }

    QWidget& window_;
    bool run_;
    bool done_ = false;
    QRegion painted_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string kind = argv[1];
    const bool run = std::strcmp(argv[2], "run") == 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pivra"));
    std::unique_ptr<QWidget> window;
    if (kind == "pivra")
        window = std::make_unique<pivra::Form1>();
    else if (kind == "labelled")
        window = std::make_unique<pivra::bench::LabelledPictureWindow>();
    else
        window = std::make_unique<pivra::bench::PictureWindow>();
    FirstFullFrame first(*window, run);
    window->showMaximized();
    return app.exec();
}
