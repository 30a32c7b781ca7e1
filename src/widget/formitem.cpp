/*
 * Builds one settings row in its constructor: an outer widget of fixed size holds an inner one,
 * whose horizontal layout takes the label, a stretch and the field. The type decides height,
 * margins and text style before the widgets are added. The layout reparents label and field to the
 * inner widget, so the row owns them from then on.
 */
#include "widget/formitem.h"

#include "widget/el/switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FormItem::FormItem(QWidget* label, QWidget* field, FormType type, int labelMinWidth, int fieldMinWidth,
                   QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(680);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("FormItem"));
    layout->addWidget(inner);
    auto* row = new QHBoxLayout(inner);

    // The casts give null for a missing widget and for one that is not a QLabel, so the text
    // styles below touch labels alone.
    auto* labelText = qobject_cast<QLabel*>(label);
    auto* fieldText = qobject_cast<QLabel*>(field);
    if (type == FT_P1) {
        setFixedHeight(40);
        row->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QLabel(inner);
        bar->setStyleSheet(QStringLiteral("background-color: #409eff; width: 3px; max-height: 16px;"));
        bar->setAlignment(Qt::AlignCenter);
        // A style sheet's width does not size a label: without this the bar
        // is a 12 px block.
        bar->setFixedWidth(3);
        // Added before the label, so that the bar stands at the far left.
        row->addWidget(bar);
        if (labelText) {
            labelText->setFixedHeight(40);
            labelText->setStyleSheet(QStringLiteral("font-size: 16px"));
        }
        if (field)
            field->setFixedHeight(40);
    } else if (type == FT_P3) {
        setFixedHeight(20);
        row->setContentsMargins(20, 0, 0, 0);
    } else {
        setFixedHeight(34);
        row->setContentsMargins(20, 0, 0, 0);
        if (labelText)
            labelText->setStyleSheet(QStringLiteral("font-size: 14px;"));
        if (fieldText)
            fieldText->setStyleSheet(QStringLiteral("font-size: 14px"));
    }

    if (label) {
        label->setMinimumWidth(labelMinWidth);
        row->addWidget(label);
    }
    // Added even without a label or field, so that a lone field still sits at the right.
    row->addStretch();
    if (field) {
        // A switch draws its track from the left of its own area, so a minimum width would leave a
        // gap between it and the row's right end.
        if (!qobject_cast<el::Switch*>(field))
            field->setMinimumWidth(fieldMinWidth);
        row->addWidget(field);
    }
}
