#pragma once

#include <QPointer>
#include <QWidget>

// Each window of the program has one program-wide instance, named after its class. It is loaded
// on first use (instance() creates it and runs its Form_Load) and stays loaded until it is
// unloaded. A window class derives from its Qt widget class and from SingleInstance<itself>, and
// provides:
//   void Form_Load();          // run once, right after the instance is created
//   bool Form_QueryUnload();   // its unload handling; false cancels the unload (optional)
template <typename T>
class SingleInstance {
public:
    static T& instance()
    {
        if (!s_instance) {
            s_instance = new T();
            s_base = s_instance;
            s_instance->Form_Load();
        }
        return *s_instance;
    }

    static bool isLoaded() { return s_instance != nullptr; }

    // Runs the window's unload handling and, unless it refused, discards the instance; the next
    // use loads a new one. Returns false when the window stays loaded.
    static bool unload()
    {
        T* window = s_instance;
        if (!window)
            return true;
        if (!window->Form_QueryUnload())
            return false;
        if (s_instance != window)
            return true; // unloaded meanwhile by its own handling
        s_instance = nullptr;
        s_base = nullptr;
        window->hide();
        window->deleteLater();
        return true;
    }

    // Discards the instance without its unload handling (the program is ending).
    static void discard()
    {
        T* window = s_instance;
        s_instance = nullptr;
        s_base = nullptr;
        if (window) {
            window->hide();
            window->deleteLater();
        }
    }

    // Default unload handling: nothing to ask.
    bool Form_QueryUnload() { return true; }

    // Whether the window keeps its instance loaded after its modal showing ends (MostraModale,
    // FormUtil.h); a window that does declares its own RestaCaricata = true.
    static constexpr bool RestaCaricata = false;

protected:
    SingleInstance() = default;
    ~SingleInstance()
    {
        // A window destroyed while still the instance (by its parent, say) is no longer loaded.
        if (s_base == this) {
            s_instance = nullptr;
            s_base = nullptr;
        }
    }

private:
    inline static T* s_instance = nullptr;
    inline static SingleInstance* s_base = nullptr;
};
