// Puts the community library's own views into the theme's view makers (in place of the plain ones
// that only hold their parts): the guild form, rights editor, request list and row, the chat and its
// rows, the inbox with its rows, message view and compose form, the currency shop and its rows, the
// social network's friend picker, requests and share dialogs with their tiles and profile pictures.
// Safe to call more than once; the guild client, the inbox controller, the payments controller and
// the social-network controller call it when they are made.
#pragma once

namespace orvane {

class MiniGameCommunityViews {
public:
    MiniGameCommunityViews() = delete;

    static void install();
};

} // namespace orvane
