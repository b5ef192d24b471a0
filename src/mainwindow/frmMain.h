// The main window: the frame in which the child windows of every area open,
// with the top band (users, day buttons, navigation buttons), the menu bar,
// the status bar and the never-visible controls that serve other windows.
#pragma once

#include <QMainWindow>
#include <array>

class QComboBox;
class QListWidget;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QAction;

namespace qv {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window of the run (nullptr before it exists).
    static frmMain* instance();

    // The load: reads the window settings, opens the databases, checks the
    // program password, loads the users and sets the current date. Returns
    // false when the program must end (a database that cannot be opened, a
    // cancelled password prompt).
    bool LoadMain();

    // Public procedures other windows call.
    void CheckPassword();
    void LoadUsers();
    // Sets the caption of the date button from CurrentDate.
    void ShowCurrentDate();
    // Arranges the child windows: 0 tiled horizontally, 1 vertically, 2 cascaded.
    void Arrange(int index);

    // Controls (named as designed).
    QWidget* TaskPanel1 = nullptr;
    QComboBox* cboUser = nullptr;
    QPushButton* cmdAddUser = nullptr;
    QPushButton* cmdRemoveUser = nullptr;
    QPushButton* cmdDateDec = nullptr;
    QPushButton* cmdDateInc = nullptr;
    std::array<QPushButton*, 12> PushButton1{};
    QStatusBar* bottompanel = nullptr;
    QMdiArea* mdiArea = nullptr;
    QListWidget* List1 = nullptr;          // days chosen in the multi-date chooser
    QTimer* timerWellness = nullptr;       // medication reminders

    // Menus.
    QMenu* mnuFile = nullptr;
    QMenu* mnuWindow = nullptr;
    QAction* itemExit = nullptr;
    std::array<QAction*, 3> itmArrange{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void readWindowSettings();
    // Query-unload and unload: write the window's state, position and colour.
    void QueryUnload();
    void Unload();
};

// "mmm dd, YYYY" in the system's language: the caption of the date button.
QString FormatDateCaption(const QDate& date);

} // namespace qv
