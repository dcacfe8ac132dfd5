/*
 * Draws the output name cell of a list-mode row and handles its in-place renaming. Painting
 * gathers name, frame size and length from the row's item and drops the empty ones. Editing runs
 * through the usual delegate steps: create the line edit, fill it and attach the name check, place
 * it, then write the trimmed text back to the model. The same row offset shifts both the painted
 * text and the editor.
 */
#include "MvVideoItemOutputDelegate.h"

#include "FFRecords.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

// A raw string, so the backslashes belong to the regular expression. It needs no anchors, because
// the validator matches the whole input.
const char* const MvVideoItemOutputDelegate::NamePattern = R"([^\?\\\/\:\"\|\*<>]{1,50})";

MvVideoItemOutputDelegate::MvVideoItemOutputDelegate(QObject* parent)
    : MvVideoItemDelegate(parent) {}

MvVideoItemOutputDelegate::~MvVideoItemOutputDelegate() = default;

void MvVideoItemOutputDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    MvVideoView* view = videoView();
    MvVideoModel* model = videoModel();
    MvVideoModelItem* item = itemOf(index);
    // Report mode, or a row without an item, gets the standard cell painting.
    if (!view || !model || !item || !isListMode()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect& cell = option.rect;
    const int dy = offsetY(index);
    const bool firstLevel = model->isItemFirstLevelItem(index);
    painter->save();

    // Hover is tested first, so a selected row under the cursor shows the hover line.
    const QPixmap& separator =
        (option.state & QStyle::State_MouseOver)  ? view->imgItemSeperatorLineH()
        : (option.state & QStyle::State_Selected) ? view->imgItemSeperatorLineS()
                                                  : view->imgItemSeperatorLine();
    if (!separator.isNull()) {
        const int margin =
            firstLevel ? view->itemSeperatorMargin() : view->subItemSeperatorMargin();
        // QRect built from two corners includes both, hence the minus one: a line image 2 wide
        // covers left and left + 1. In height the image is stretched to the cell less the margin
        // at both ends.
        const QRect line(QPoint(cell.left(), cell.top() + margin),
                         QPoint(cell.left() + int(separator.deviceIndependentSize().width()) - 1,
                                cell.bottom() - margin));
        painter->drawPixmap(line.translated(0, dy), separator);
    }

    // The text starts 10 pixels in, to the right of the edge where the separator is drawn.
    QRect textRect(QPoint(cell.left() + 10, cell.top()), QPoint(cell.right() - 5, cell.bottom()));
    textRect.translate(0, dy);
    const QFontMetrics metrics = painter->fontMetrics();
    const int width = textRect.width();
    QString size;
    // A size of 0 means "as the source": there is no output size of its own to show.
    const COOutput* output = item->output(0, false);
    if (output && output->width > 0 && output->height > 0)
        size = QStringLiteral("%1*%2").arg(output->width).arg(output->height);
    // The order here is the order of the lines on screen. An output of 1920 by 1080 gives
    // "1920*1080" in the middle.
    const QString lines[3] = {
        item->data(QString::fromLatin1(MvVideoModelItem::mvvideo_column_output), Qt::DisplayRole)
            .toString(),
        size,
        item->data(QString::fromLatin1(MvVideoModelItem::mvvideo_column_trimmed_length),
                   Qt::DisplayRole)
            .toString()};
    QStringList shown;
    for (const QString& line : lines) {
        // Each line is shortened by itself, in the middle, so the start and the end of a long name
        // stay readable. Empty lines are left out, and the rest is still centred as one block.
        const QString elided = metrics.elidedText(line, Qt::ElideMiddle, width);
        if (!elided.isEmpty())
            shown << elided;
    }
    painter->setPen(stateColor(option, view->itemFontColor(), view->itemFontColorH(),
                               view->itemFontColorS(), view->itemFontColorI()));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown.join(QLatin1Char('\n')));
    painter->restore();
}

QWidget* MvVideoItemOutputDelegate::createEditor(QWidget* parent,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const {
    return new QLineEdit(parent);
}

void MvVideoItemOutputDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    line->setText(index.data(Qt::EditRole).toString());
    // The line edit is the validator's parent and deletes it with itself.
    line->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(NamePattern)), line));
}

void MvVideoItemOutputDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                             const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !model)
        return;
    // The pattern accepts blanks, so a name of blanks alone passes the validator and is stopped
    // here after trimming; the old name then stays. " clip " is stored as "clip".
    const QString text = line->text().trimmed();
    if (!text.isEmpty())
        model->setData(index, text, Qt::EditRole);
}

void MvVideoItemOutputDelegate::updateEditorGeometry(QWidget* editor,
                                                     const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const {
    const QRect& cell = option.rect;
    const int height = editor->sizeHint().height();
    // Centred by hand at the editor's own height: a cell from y 100 to 179 and an editor 24 high
    // give a top of 139 - 12 = 127, before the offset.
    QRect rect(cell.left(), (cell.top() + cell.bottom()) / 2 - height / 2, cell.width(), height);
    editor->setGeometry(rect.translated(0, offsetY(index)));
}
