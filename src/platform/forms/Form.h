// The base of every window but the main window.
//
// A Form builds its controls in its constructor (the design), runs `Load()`
// once before it is first shown (or when `ensureLoaded()` is called), asks
// `QueryUnload()` and then `Unload()` when it closes, and is destroyed after
// unloading. Each window class has one default instance: `DefaultInstance<T>()`
// creates it on first use, `Unload<T>()` unloads and destroys it, so the next
// use loads afresh.
//
// A Form whose `isMdiChild()` is true shows inside the main window's QMdiArea
// (registered with `Form::setMdiArea`); other forms are top-level dialogs.
//
// The kit's parts each have a file of their own: the room on the screen
// (ScreenFit.h), the scrolled page of a window larger than its room
// (ScrolledPage.h), the focus a window keeps (FocusKeeper.h) and a child
// window's activation in the main window's area (ChildActivation.h) and the
// button Enter presses (DefaultButtons.h).
#pragma once

#include "platform/forms/FocusKeeper.h"
#include "platform/forms/KeptPlace.h"
#include "platform/forms/ScreenFit.h"

#include <QDialog>
#include <QPointer>
#include <typeindex>

class QAbstractButton;
class QPushButton;
class QMdiArea;
class QMdiSubWindow;

namespace qv {

class ChildActivation;

class Form : public QDialog {
    Q_OBJECT
public:
    // Why a form is asked to unload.
    enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4 };

    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs Load() once; later calls do nothing.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }

    // Shows the window modally (through the interaction seam) and returns when
    // it is hidden or unloaded. Returns the dialog result.
    int ShowModal();
    // Shows the window non-modally; an MDI child is shown in the main window's
    // area and brought to the front.
    void Show();
    void Hide();

    // A window never opens larger than the room on its screen: one that
    // lays itself out is made smaller; a fixed one keeps its designed size
    // inside a scroll area of the room's size; one that follows its size by
    // its own rules lays its controls out in a scrolled page that follows
    // the window, never narrower (shorter) than its design where a smaller
    // page would leave controls reaching out of their containers. A child
    // window that fills the main window's area keeps its design the same
    // way, and the area scrolls.
    void setVisible(bool visible) override;
    // Unloads the window: QueryUnload, Unload, then destruction (deferred).
    // Returns false when QueryUnload or Unload cancelled.
    bool unloadForm(UnloadMode mode = vbFormCode);
    bool isUnloaded() const { return unloaded_; }

    // True while the window shows modally.
    bool isShownModal() const { return modal_; }

    virtual bool isMdiChild() const { return false; }
    // An MDI child that fills the main window's area, without a control box.
    virtual bool isMaximizedChild() const { return false; }
    QMdiSubWindow* subWindow() const;

    static void setMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();

    // Every loaded default instance, in order of creation.
    static QList<Form*> defaultInstances();
    // Unloads every default instance but `except`, in order of creation, each
    // asked with `mode`. Forced, a cancel is ignored; otherwise the first
    // window that cancels stays, with those after it, and the answer is false.
    static bool unloadAll(Form* except = nullptr, UnloadMode mode = vbFormCode, bool force = true);
    // Whether the program may end now (File > Exit, which unloads nothing):
    // each loaded default instance is asked (letEnd), and the first that
    // refuses keeps the program.
    static bool letEndAll();

    // Registry of default instances (used by DefaultInstance<T>).
    static Form* findDefault(std::type_index type);
    static void registerDefault(std::type_index type, Form* form);

protected:
    // The size the window's rules lay its controls out in: the window's own,
    // or, where the window scrolls, its page's. A window's resizeEvent runs
    // for each change of it.
    QSize pageSize() const;

    virtual void Load() {}
    virtual void QueryUnload(bool& cancel, UnloadMode mode) { Q_UNUSED(cancel) Q_UNUSED(mode) }
    // Asked before the program ends: a window holding work not saved yet
    // saves it, or asks the person; false keeps the program.
    virtual bool letEnd() { return true; }
    virtual void Unload(bool& cancel) { Q_UNUSED(cancel) }

    // Names the button that Escape presses: the one that closes the window
    // without storing anything (its Cancel, its Close, or the OK of a window
    // that stores nothing). A window that names none ignores Escape.
    void setEscapeButton(QAbstractButton* button);
    // Names the button that Enter in a box of the window presses. A window
    // that names none presses no button on Enter (DefaultButtons.h): none
    // becomes the default by being first.
    void setDefaultButton(QPushButton* button);

    // Runs each time the window becomes the active child of the main window's
    // area after another child was (or, shown on its own, the active window).
    // The program coming back from another program activates no window: the
    // child that was active stays so, and what it shows stays as it was.
    virtual void Activated() {}

    bool event(QEvent* event) override;
    // In a child window of the main window's area, Tab past the last control
    // (Shift+Tab before the first) goes on to the main window's own controls
    // outside the area, as it goes round a window of its own.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape presses the window's Escape button, as a person's click does,
    // while it is shown and enabled; without one it does nothing, and a
    // child window of the main window never closes on it. An open list,
    // cell editor or zoom box takes Escape before the window does.
    void reject() override;

private:
    bool runUnload(UnloadMode mode, bool force);
    void forget();
    void fitToScreen();
    void keepControlsInReach();
    void followPlace();

    bool loaded_ = false;
    bool loading_ = false;
    bool unloaded_ = false;
    bool modal_ = false;
    bool inUnload_ = false;
    bool fittedToScreen_ = false;
    QPointer<QWidget> page_;   // the scrolled page that holds the controls, where the window scrolls
    QSize designed_;           // the designed size, kept by a window whose size follows its room
    bool keepingInReach_ = false;
    QPointer<QAbstractButton> escapeButton_;
    FocusKeeper* focus_;
    ChildActivation* activation_;
    KeptPlace place_;
    QMetaObject::Connection placeWatch_[2];
};

template <class T>
T* DefaultInstance()
{
    if (auto* f = Form::findDefault(std::type_index(typeid(T)))) return static_cast<T*>(f);
    auto* form = new T();
    Form::registerDefault(std::type_index(typeid(T)), form);
    return form;
}

// The default instance when it exists, without creating it.
template <class T>
T* ExistingInstance()
{
    return static_cast<T*>(Form::findDefault(std::type_index(typeid(T))));
}

template <class T>
bool IsLoaded()
{
    return Form::findDefault(std::type_index(typeid(T))) != nullptr;
}

template <class T>
bool Unload()
{
    if (auto* f = Form::findDefault(std::type_index(typeid(T)))) return f->unloadForm();
    return true;
}

} // namespace qv
