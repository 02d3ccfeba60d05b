// library_load.cpp: load and unload of the library (process attach/detach) and
// the per-thread error status (thread attach/detach). The host calls these
// around DEBKO:INIT and DEBKO:KILL.
#include <memory>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "appframe/fuzzy.h"
#include "appframe/iniclass.h"
#include "appframe/translator.h"
#include "appframe/windowmanager.h"
#include "debko/frame/library.h"
#include "runtime/message.h"
#include "runtime/thread.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"

namespace debko {

af::ErrorClass* LibraryErrors = nullptr;
af::INIClass* LibraryIni = nullptr;
rt::BYTE InitDone = 0;
rt::BYTE KillDone = 0;

namespace {

// Sole owner of the four library objects; the accessors and the global references hand out plain
// pointers that must not be deleted or kept past library_unload.
struct Objects {
    std::unique_ptr<af::TranslatorClass> translator;
    std::unique_ptr<af::FuzzyClass> fuzzy;
    std::unique_ptr<af::ErrorClass> errors;
    std::unique_ptr<af::INIClass> ini;
};
Objects objects;
// A named pointer is needed because set_library_references takes the address of a pointer, which
// the unique_ptr cannot supply. It owns nothing.
af::TranslatorClass* translator_ref = nullptr;

// The hooks are registered once per process and are not removed at unload. Each one therefore asks
// library_loaded() when it fires, which makes it do nothing between an unload and the next load.
void register_thread_hooks() {
    static rt::ProcessOnce once;
    once.run([] {
        rt::on_thread_start([] {
            if (library_loaded()) thread_attach();
        });
        rt::on_thread_end([] {
            if (library_loaded()) thread_detach();
        });
    });
}

}  // namespace

af::TranslatorClass* LibraryTranslator() {
    return objects.translator.get();
}
af::FuzzyClass* LibraryFuzzy() {
    return objects.fuzzy.get();
}
af::ErrorClass* library_own_errors() {
    return objects.errors.get();
}
af::INIClass* library_own_ini() {
    return objects.ini.get();
}
// The error reporter doubles as the loaded mark: true from its creation in library_load until its
// reset in library_unload.
bool library_loaded() {
    return objects.errors != nullptr;
}

// Empties the calling thread's own status, so that errors left by earlier work are not taken for
// new ones.
void thread_attach() {
    af::ErrorStatusClass::current().clear();
}
void thread_detach() {
    af::ErrorStatusClass::current().clear();
}

// A second call while loaded returns at once and leaves objects, references and flags as they are;
// a fresh set-up needs library_unload first.
void library_load() {
    if (library_loaded()) return;
    objects.translator = std::make_unique<af::TranslatorClass>();
    objects.fuzzy = std::make_unique<af::FuzzyClass>();
    objects.errors = std::make_unique<af::ErrorClass>();
    objects.ini = std::make_unique<af::INIClass>();

    // The reporter works on the loading thread's status; its messages go to
    // the thread's UI.
    thread_attach();
    objects.errors->set_sink(
        [](const af::ErrorClass::Shown& m) { rt::message(m.text, m.title, rt::Icon::Hand); });
    objects.ini->INIT("debko.INI", 0, 0);
    LibraryIni = objects.ini.get();
    // A reporter that was put here before the load is kept, and the library's own one is then
    // reachable through library_own_errors(). LibraryIni, by contrast, is set unconditionally.
    if (!LibraryErrors) LibraryErrors = objects.errors.get();
    objects.translator->INIT();
    objects.fuzzy->INIT();
    objects.fuzzy->SETOPTION(1, 1);
    objects.fuzzy->SETOPTION(2, 0);
    suite::ds_SetPath("SEC", "", "");
    suite::AppNameDesc() = "tavro";
    suite::ds_SetDefaultFont("Ms Sans Serif", 8, 400, 0, 0, 0);

    // Windows of every layer read the same references and request globals.
    translator_ref = objects.translator.get();
    // Addresses of the pointers are passed, not their present values, so a later change of
    // LibraryErrors or LibraryIni is seen through them without registering again.
    af::set_library_references({&LibraryErrors, &LibraryIni, &translator_ref});
    suite::use_suite_request_globals();
    register_thread_hooks();
    // Cleared on each load, so a library loaded again after an unload starts with both flags
    // unset.
    InitDone = 0;
    KillDone = 0;
}

// The order matters: tables are closed while the reporter and the other objects still exist, each
// KILL runs before its object is destroyed, and the shared references are nulled before the resets
// so that none is left pointing at freed memory.
void library_unload() {
    if (!library_loaded()) return;
    suite::ds_CloseTables();
    objects.fuzzy->KILL();
    objects.translator->KILL();
    objects.ini->KILL();
    LibraryIni = nullptr;
    LibraryErrors = nullptr;
    translator_ref = nullptr;
    af::set_library_references({});
    // Table objects still pointing at the reporter must not outlive it.
    if (af::TableBase::thread_errors() == objects.errors.get()) af::TableBase::use_errors_on_thread(nullptr);
    objects.ini.reset();
    objects.errors.reset();
    objects.translator.reset();
    objects.fuzzy.reset();
}

}  // namespace debko
