// Starts one window the way the program starts its own and ends the process at a chosen
// moment, so that the benchmarks can time a whole start or take a whole process's peak
// memory. Usage: pivra_launch pivra|floor|labelled start|run
//   pivra: the program's window; floor: the bare picture; labelled: the picture and a label;
//   start: ends as soon as the window's first frame has been painted and flushed;
//   run:   after the first frame goes through a mixed use of movements and clicks, then
//          prints the process's peak resident memory in KiB.
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Floor.h"
#include "Form1.h"
#include "Stage.h"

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

// Waits for the window's first paint event; what follows it is queued, so it runs once the
// painted frame has been flushed and control is back in the event loop.
class FirstFrame : public QObject {
  public:
    FirstFrame(QWidget& window, bool run) : window_(window), run_(run) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            QMetaObject::invokeMethod(
                qApp, [this] { Finish(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void Finish() {
        if (run_) {
            pivra::bench::Workload(window_);
            std::printf("%ld\n", PeakKiB());
            std::fflush(stdout);
        }
        // Leaves without tearing down, which is no part of the figures.
        ::_exit(0);
    }

    QWidget& window_;
    bool run_;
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
    FirstFrame first(*window, run);
    window->showMaximized();
    return app.exec();
}
