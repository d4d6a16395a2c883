#pragma once
#include "platform/widgets/tcolor.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

// Setters for windows that refresh their controls many times a second: each
// leaves the control alone when it already shows what is asked, so an
// unchanged value costs neither a relayout nor a repaint.

inline void SetTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

inline void SetTextIfChanged(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

inline void SetTitleIfChanged(QGroupBox* group, const QString& title)
{
    if (group->title() != title)
        group->setTitle(title);
}

inline void SetEnabledIfChanged(QWidget* widget, bool enabled)
{
    if (widget->isEnabled() != enabled)
        widget->setEnabled(enabled);
}

// The colour a label's or an edit's text is drawn in.
inline QPalette::ColorRole TextRole(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) ? QPalette::Text : QPalette::WindowText;
}

inline void SetFontColor(QWidget* widget, const QColor& color)
{
    const QPalette::ColorRole role = TextRole(widget);
    if (widget->palette().color(role) == color)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

inline void SetFontColor(QWidget* widget, TColor color)
{
    SetFontColor(widget, ColorToQColor(color));
}

// The system's colour for window text, as the control's kind draws it.
inline QColor WindowTextColor(const QWidget* widget)
{
    return QApplication::palette(widget).color(TextRole(widget));
}
