#pragma once
// Posted by an embedded positions pane to its host when a row is clicked:
// the security key ("code_exchange", possibly empty) of the row's position.
#include "common/LancoreExport.h"

#include <QEvent>
#include <QString>

namespace LOZ_SC_Space {

class LANCORE_EXPORT MyEventPositionClicked : public QEvent
{
public:
    static constexpr int EventType = 50006;
    explicit MyEventPositionClicked(QString securityKey)
        : QEvent(QEvent::Type(EventType)), securityKey(std::move(securityKey))
    {
    }
    ~MyEventPositionClicked() override;

    QString securityKey;
};

} // namespace LOZ_SC_Space
