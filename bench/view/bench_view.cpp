// Paint cost of the task list. For each mode and zoom factor: the time to paint one screenful
// (the viewport repainted synchronously, averaged), and to scroll from the top to the bottom
// one page at a time, painting every page. Run with 100 and with 10,000 rows: painting one
// screen must cost the same whatever the number of rows.
//
//   QT_QPA_PLATFORM=offscreen bench_view [rows=10000] [repeats=50]
//
// Zoom 0.0 is the framework's own factor (setting or screen), read on every paint call.
#include "LxResourceMgr.h"
#include "MvVideoModel.h"
#include "MvVideoView.h"
#include "ViewTestItems.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextStream>

#include <memory>

namespace {

struct Result {
    double fillMs = 0;
    double screenMs = 0;
    double scrollMs = 0;
    double allSelectedMs = 0;
    int pages = 0;
};

Result measure(int rows, MvVideoView::ViewMode mode, double zoom, int repeats) {
    LxResourceMgr::instance()->setZoomDPI(zoom);
    Result result;
    MvVideoModel model;
    MvVideoView view;
    view.setModel(&model);
    model.setMvVideoView(&view);
    view.setViewMode(mode);
    const double z = LxResourceMgr::instance()->getZoomDPI();
    view.resize(int(1000 * z), int(700 * z));
    view.show();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    // Every 10th row has two children, expanded, so group strips and child rows are painted.
    viewtest::fillModel(&model, rows, 10, 2);
    QCoreApplication::processEvents();
    view.expandAll();
    QCoreApplication::processEvents();
    result.fillMs = timer.nsecsElapsed() / 1e6;

    QWidget* viewport = view.viewport();
    viewport->repaint(); // warm caches
    timer.restart();
    for (int i = 0; i < repeats; ++i)
        viewport->repaint();
    result.screenMs = timer.nsecsElapsed() / 1e6 / repeats;

    QScrollBar* bar = view.verticalScrollBar();
    bar->setValue(0);
    timer.restart();
    for (int value = 0;; value += qMax(1, bar->pageStep())) {
        bar->setValue(qMin(value, bar->maximum()));
        viewport->repaint();
        ++result.pages;
        if (value >= bar->maximum())
            break;
    }
    result.scrollMs = timer.nsecsElapsed() / 1e6;

    // The same screen with every row selected: the selection must not be walked per row.
    view.selectAll();
    QCoreApplication::processEvents();
    timer.restart();
    for (int i = 0; i < repeats; ++i)
        viewport->repaint();
    result.allSelectedMs = timer.nsecsElapsed() / 1e6 / repeats;
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args.at(1).toInt() : 10000;
    const int repeats = args.size() > 2 ? args.at(2).toInt() : 50;

    QTextStream out(stdout);
    out << "rows  mode    zoom  fill+layout ms  one screen ms  scroll pages  scroll ms  ms/page"
           "  all selected ms\n";
    for (int count : {100, rows}) {
        for (MvVideoView::ViewMode mode : {MvVideoView::Mode_List, MvVideoView::Mode_Report}) {
            for (double zoom : {0.0, 1.0, 1.5}) {
                const Result r = measure(count, mode, zoom, repeats);
                out << QString::asprintf("%5d %-7s %4.1f %15.1f %14.2f %13d %10.1f %8.2f %16.2f\n",
                                         count, mode == MvVideoView::Mode_List ? "list" : "report",
                                         zoom, r.fillMs, r.screenMs, r.pages, r.scrollMs,
                                         r.pages ? r.scrollMs / r.pages : 0.0, r.allSelectedMs);
                out.flush();
            }
        }
    }
    return 0;
}
