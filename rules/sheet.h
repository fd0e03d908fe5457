#pragma once
// The character sheet: the texts of the main window's fields, the selected
// options and the enabled state of the two restricted professions. The window
// mirrors every change of this model at once; it holds no state of its own.
//
// Writes behave like the textChanged signals of the controls: a write that
// does not change a text does nothing; a write that does runs, before it returns, the
// display rules of the row (a chosen value or a modifier sets or empties the
// final value) and then announces the new text. Rules that need the points
// budget, such as the name rules of the advantages, listen to textWritten in
// Modcreat.

#include <QObject>
#include <QString>
#include <array>
#include <span>

namespace kel {

class Sheet : public QObject {
    Q_OBJECT
public:
    enum class Field { Vc, Mod, Vf, Qual, Cq, Def, Cd, PointsDispo };
    Q_ENUM(Field)

    // Culture options are 1 … 8, profession options 14 … 27.
    static constexpr int firstCulture = 1, lastCulture = 8;
    static constexpr int firstProfession = 14, lastProfession = 27;

    explicit Sheet(QObject *parent = nullptr);

    // Number of rows of a field: 9 for Vc/Mod/Vf, 6 for Qual/Cq, 5 for Def/Cd,
    // 1 for PointsDispo. Rows count from 1.
    static int rows(Field f);
    // The control's name: "vc1", "cq6", "pointsdispo".
    static QString name(Field f, int row = 1);

    QString text(Field f, int row = 1) const;
    void write(Field f, int row, const QString &text);

    bool isSelected(int option) const;
    // Selected culture option (1 … 8) or 0; selected profession (14 … 27) or 0.
    int culture() const;
    int profession() const;
    // As the toolkit does for a clicked option: selects it and unselects the
    // others of its group. Runs no rule.
    void select(int option);
    // Unselecting by code, as the resets do. Runs no rule.
    void deselect(int option);

    // The controls of the two professions only some cultures may take, in
    // the order they are switched: Label26, Label27, opt26, opt27.
    static std::span<const char *const> restrictedControls();

    // Enabled state of those four controls (by control name); every other
    // control is always enabled.
    bool isEnabled(const QString &control) const;
    void setEnabled(const QString &control, bool enabled);

signals:
    void textWritten(kel::Sheet::Field field, int row, const QString &text);
    void optionChanged(int option, bool selected);
    void enabledChanged(const QString &control, bool enabled);

private:
    // The stored text of a field row, or nullptr for a row that does not exist.
    QString *slot(Field f, int row);
    const QString *slot(Field f, int row) const;
    // The display rules of a chosen value or modifier just written.
    void runWriteRules(Field f, int row);
    // Index of Label26, Label27, opt26, opt27 in m_restrictedEnabled, or -1.
    static int restrictedIndex(const QString &control);

    std::array<QString, 9> m_vc, m_mod, m_vf;
    std::array<QString, 6> m_qual, m_cq;
    std::array<QString, 5> m_def, m_cd;
    QString m_points;
    int m_culture = 1;
    int m_profession = 0;
    // Label26, Label27, opt26, opt27: disabled at design.
    std::array<bool, 4> m_restrictedEnabled{false, false, false, false};
};

} // namespace kel
