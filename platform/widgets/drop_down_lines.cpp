#include "platform/widgets/drop_down_lines.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>

namespace {

// The application's style, except that a combo box's list opens as a list.
class TListDropDownStyle : public QProxyStyle {
public:
    explicit TListDropDownStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void SetDropDownLines(QComboBox* box, int lines)
{
    // The box does not own its style; as its child the style goes with it.
    box->setStyle(new TListDropDownStyle(box));
    box->setMaxVisibleItems(lines);
}
