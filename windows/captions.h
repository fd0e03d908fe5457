#pragma once
// Puts texts on the captions of named controls of a window, whatever kind
// of control carries each: a menu's title, a frame's title, a label's text
// or an action's text.

#include <QHash>
#include <QString>

class QObject;
class QWidget;

namespace kel {

// The named controls of one window, found in a single walk over it. Looking
// each control up by name walks the whole window again, and for the fifty
// texts of the main window that cost more than putting the texts on. Made
// for one application of the texts: controls created later are not seen.
class Captions {
public:
    explicit Captions(const QWidget *window);

    // Returns false when the window has no captioned control of that name.
    // Of several controls with one name, the one QObject::findChild finds.
    bool set(const char *name, const QString &text) const;

private:
    void take(const QObject *parent);

    QHash<QString, QObject *> m_controls;
};

} // namespace kel
