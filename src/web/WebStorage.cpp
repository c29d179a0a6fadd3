// The browser keeps the data folder in IndexedDB; the page copies it there when asked. Every
// SQLite connection the game opens gets a commit hook that asks once the commit has finished
// (the next turn of the browser's event loop), so each write the desktop would commit to disk is
// handed to IndexedDB as well.

#include <emscripten.h>
#include <sqlite3.h>

namespace gb {
namespace {

bool flushPending = false;

void Flush(void*) {
    flushPending = false;
    EM_ASM({
        if (window.groundbreakPage) window.groundbreakPage.flush();
    });
}

int OnCommit(void*) {
    if (!flushPending) {
        flushPending = true;
        emscripten_async_call(Flush, nullptr, 0);
    }
    return 0;  // let the commit go ahead
}

int Watch(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, OnCommit, nullptr);
    return SQLITE_OK;
}

const bool kWatching = [] {
    return sqlite3_auto_extension(reinterpret_cast<void (*)()>(Watch)) == SQLITE_OK;
}();

}  // namespace
}  // namespace gb
