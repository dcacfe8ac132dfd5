/*
 * Lays a label over the view's viewport and shows it only while the model has no rows. Model
 * signals and viewport resizes both end in follow(), which sets place and visibility together.
 */
#include "MvEmptyListHint.h"

#include <QAbstractItemView>
#include <QEvent>

MvEmptyListHint::MvEmptyListHint(QAbstractItemView* view)
    : QLabel(view->viewport())
    , m_view(view) {
    setObjectName(QStringLiteral("lblEmptyListHint"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setForegroundRole(QPalette::PlaceholderText);
    // No layout manages a child of the viewport, so its size is followed through this filter.
    view->viewport()->installEventFilter(this);
    // The view needs its model by now, as the row signals are connected only here.
    if (QAbstractItemModel* model = view->model()) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, &MvEmptyListHint::follow);
        connect(model, &QAbstractItemModel::modelReset, this, &MvEmptyListHint::follow);
    }
    retranslate();
    follow();
}

bool MvEmptyListHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        follow();
    return QLabel::eventFilter(watched, event);
}

void MvEmptyListHint::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QLabel::changeEvent(event);
}

void MvEmptyListHint::retranslate() {
    setText(tr("The list is empty.\n\nAdd videos with Add Files or Add Folder, or drop files "
               "and folders here. Then choose a profile and press Convert."));
}

void MvEmptyListHint::follow() {
    const QAbstractItemModel* model = m_view->model();
    const bool empty = !model || model->rowCount() == 0;
    // Leaves 24 pixels on each side: a viewport of 400 x 300 gives a label of 352 x 252.
    const QRect area = m_view->viewport()->rect().adjusted(24, 24, -24, -24);
    setGeometry(area);
    setVisible(empty);
}
