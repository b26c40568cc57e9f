#include "browse/screen_album.h"

#include "app/state.h"
#include "browse/navigation.h"

AlbumOnScreen album_on_screen;

void remember_album_on_screen(std::int32_t serial) {
    album_on_screen = {true, serial, record_position};
}

void forget_album_on_screen() {
    album_on_screen = {};
}

bool recall_album_on_screen() {
    if (!album_on_screen.shown) return false;
    if (current_album.seq_num == album_on_screen.serial &&
        record_position == album_on_screen.position) {
        return true;
    }
    walk_to_position(album_on_screen.position);
    if (current_album.seq_num == album_on_screen.serial) return true;
    reselect_first();
    while (current_album.seq_num != album_on_screen.serial && record_position < record_count) {
        read_album(SEL_NEXT);
        ++record_position;
    }
    if (current_album.seq_num == album_on_screen.serial) {
        album_on_screen.position = record_position;
        return true;
    }
    forget_album_on_screen();
    return false;
}
