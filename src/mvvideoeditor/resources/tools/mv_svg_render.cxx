// Build-time tool: renders one SVG drawing of the task list into PNG files.
//
//   mv_svg_render <in.svg> <out.png> [<out@2x.png>]
//
// The first output has the drawing's own size; the optional second one twice that size, for
// high-density screens and zoom factors above 1. Kept out of the library's source glob on
// purpose (.cxx): it is a host tool, not part of MvVideoEditor.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Build machines seldom have a session runtime folder; that notice is noise in a build log.
static void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s%s\n",
                 type == QtDebugMsg ? "" : "mv_svg_render: ", qPrintable(message));
}

static bool renderTo(QSvgRenderer& renderer, const QString& path, int scale) {
    const QSize size = renderer.defaultSize() * scale;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "mv_svg_render: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    // Text in the drawings needs the font database, hence a GUI application; offscreen so the
    // tool runs on build machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: mv_svg_render <in.svg> <out.png> [<out@2x.png>]\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "mv_svg_render: %s is not a usable SVG drawing\n",
                     qPrintable(args.at(1)));
        return 1;
    }
    if (!renderTo(renderer, args.at(2), 1))
        return 1;
    if (args.size() == 4 && !renderTo(renderer, args.at(3), 2))
        return 1;
    return 0;
}
