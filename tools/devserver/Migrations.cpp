#include "devserver/Migrations.h"

namespace devserver {

const std::vector<std::string_view>& Migrations::steps() {
    static const std::vector<std::string_view> list = {
        R"sql(
CREATE TABLE members (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    pseudo TEXT NOT NULL,
    premium INTEGER NOT NULL DEFAULT 0,
    rights INTEGER NOT NULL DEFAULT 0,
    source TEXT,
    is_payer INTEGER NOT NULL DEFAULT 0,
    country TEXT NOT NULL DEFAULT 'US',
    registration_time INTEGER NOT NULL,
    language TEXT,
    messages_allowed INTEGER NOT NULL DEFAULT 0,
    data TEXT NOT NULL DEFAULT '{}'
);
CREATE TABLE member_codes (
    code_hash TEXT PRIMARY KEY,
    member_id INTEGER NOT NULL REFERENCES members(id)
);
CREATE TABLE identities (
    service TEXT NOT NULL,
    login TEXT NOT NULL,
    member_id INTEGER NOT NULL REFERENCES members(id),
    PRIMARY KEY (service, login)
);
CREATE INDEX identities_member ON identities(member_id, service);
CREATE TABLE sessions (
    sid_hash TEXT PRIMARY KEY,
    member_id INTEGER REFERENCES members(id),
    editor INTEGER NOT NULL DEFAULT 0,
    last_seen INTEGER NOT NULL
);
CREATE INDEX sessions_last_seen ON sessions(last_seen);
CREATE TABLE replies (
    sid_hash TEXT NOT NULL,
    qid INTEGER NOT NULL,
    envelope TEXT NOT NULL,
    PRIMARY KEY (sid_hash, qid)
);
CREATE TABLE actions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    member_id INTEGER NOT NULL REFERENCES members(id),
    fingerprint TEXT NOT NULL,
    name TEXT NOT NULL,
    date REAL NOT NULL,
    body TEXT NOT NULL,
    stored_at INTEGER NOT NULL,
    UNIQUE (member_id, fingerprint)
);
CREATE TABLE boosters (
    member_id INTEGER NOT NULL REFERENCES members(id),
    type TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    PRIMARY KEY (member_id, type)
);
CREATE TABLE level_runs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    member_id INTEGER NOT NULL REFERENCES members(id),
    level TEXT NOT NULL,
    state INTEGER NOT NULL
);
CREATE INDEX level_runs_member ON level_runs(member_id, level, state);
CREATE TABLE messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    member_id INTEGER NOT NULL REFERENCES members(id),
    type TEXT NOT NULL,
    data TEXT NOT NULL,
    sent_sid TEXT,
    sent_qid INTEGER,
    created_at INTEGER NOT NULL
);
CREATE INDEX messages_member ON messages(member_id, id);
CREATE TABLE content (
    key TEXT NOT NULL,
    version INTEGER NOT NULL,
    data TEXT NOT NULL,
    live INTEGER NOT NULL DEFAULT 0,
    saved_at INTEGER NOT NULL,
    PRIMARY KEY (key, version)
);
CREATE TABLE payments (
    order_id TEXT PRIMARY KEY,
    member_id INTEGER NOT NULL REFERENCES members(id),
    product_id TEXT NOT NULL,
    amount INTEGER NOT NULL,
    euros_ttc REAL NOT NULL,
    provider TEXT,
    option TEXT,
    created_at INTEGER NOT NULL
);
CREATE TABLE error_reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    member_id TEXT,
    title TEXT,
    error TEXT,
    config TEXT,
    build TEXT,
    device TEXT,
    os TEXT,
    runtime TEXT,
    screen TEXT,
    created_at INTEGER NOT NULL
);
)sql",
        // Link tokens are good once; level runs remember when they started; level credits are paced.
        R"sql(
CREATE TABLE link_nonces (
    nonce_hash TEXT PRIMARY KEY,
    expires_at INTEGER NOT NULL
);
CREATE INDEX link_nonces_expiry ON link_nonces(expires_at);
ALTER TABLE level_runs ADD COLUMN started REAL NOT NULL DEFAULT 0;
ALTER TABLE members ADD COLUMN level_credit_clock INTEGER NOT NULL DEFAULT 0;
)sql",
        // A token that offered another account names the member it was offered to.
        R"sql(
ALTER TABLE link_nonces ADD COLUMN offered_to INTEGER;
)sql",
        // Guilds with their members, join requests and invitations; the guild chats, whose items and
        // changes take their numbers from one counter; the inbox's messages, one row per recipient.
        R"sql(
CREATE TABLE guilds (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    country TEXT NOT NULL,
    requires_invitation INTEGER NOT NULL DEFAULT 0,
    requires_request INTEGER NOT NULL DEFAULT 0,
    requires_points INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE TABLE guild_members (
    member_id INTEGER PRIMARY KEY REFERENCES members(id),
    guild_id INTEGER NOT NULL REFERENCES guilds(id),
    rights INTEGER NOT NULL,
    joined_at INTEGER NOT NULL
);
CREATE INDEX guild_members_guild ON guild_members(guild_id);
CREATE TABLE guild_requests (
    guild_id INTEGER NOT NULL REFERENCES guilds(id),
    member_id INTEGER NOT NULL REFERENCES members(id),
    created_at INTEGER NOT NULL,
    PRIMARY KEY (guild_id, member_id)
);
CREATE TABLE guild_invitations (
    guild_id INTEGER NOT NULL REFERENCES guilds(id),
    member_id INTEGER NOT NULL REFERENCES members(id),
    created_at INTEGER NOT NULL,
    PRIMARY KEY (guild_id, member_id)
);
CREATE TABLE chat_counter (value INTEGER NOT NULL);
INSERT INTO chat_counter (value) VALUES (0);
CREATE TABLE chat_items (
    id INTEGER PRIMARY KEY,
    id2 INTEGER NOT NULL DEFAULT 0,
    guild_id INTEGER NOT NULL,
    type TEXT,
    member_id INTEGER NOT NULL,
    pseudo TEXT NOT NULL,
    m TEXT NOT NULL,
    deleted INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE INDEX chat_items_guild ON chat_items(guild_id, id);
CREATE TABLE inbox_messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    member_id INTEGER NOT NULL REFERENCES members(id),
    from_id INTEGER NOT NULL,
    from_pseudo TEXT NOT NULL,
    recipients TEXT NOT NULL,
    title TEXT NOT NULL,
    message TEXT NOT NULL,
    is_new INTEGER NOT NULL DEFAULT 1,
    created_at INTEGER NOT NULL
);
CREATE INDEX inbox_messages_member ON inbox_messages(member_id, id);
)sql",
        // The task reward each member is paid from: its gift, the packs of it already paid, and the
        // last action stored when the previous gift was paid out (wins count from there).
        R"sql(
CREATE TABLE task_rewards (
    member_id INTEGER PRIMARY KEY REFERENCES members(id),
    gift TEXT NOT NULL,
    paid TEXT NOT NULL,
    since INTEGER NOT NULL
);
)sql",
        // The push token of each device of a member.
        R"sql(
CREATE TABLE push_tokens (
    member_id INTEGER NOT NULL REFERENCES members(id),
    device TEXT NOT NULL,
    device_id TEXT NOT NULL,
    token TEXT NOT NULL,
    PRIMARY KEY (member_id, device, device_id)
);
)sql",
        // Every gift confirmation a member sent: applied, or refused with the reason.
        R"sql(
CREATE TABLE gift_confirms (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    member_id INTEGER NOT NULL REFERENCES members(id),
    request_id TEXT NOT NULL,
    sender TEXT NOT NULL,
    type TEXT NOT NULL,
    applied INTEGER NOT NULL,
    refusal TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX gift_confirms_sender ON gift_confirms(member_id, sender, type, created_at);
)sql",
        // The won runs that count as won levels (a published level, within the pace), with the action
        // that won each, and the clock of that pace; runs won before count as they did. Push tokens
        // remember when they were set, and a member's sessions are found by member.
        R"sql(
ALTER TABLE level_runs ADD COLUMN counted INTEGER NOT NULL DEFAULT 0;
ALTER TABLE level_runs ADD COLUMN won_action INTEGER NOT NULL DEFAULT 0;
ALTER TABLE members ADD COLUMN level_win_clock INTEGER NOT NULL DEFAULT 0;
UPDATE level_runs SET counted = 1, won_action = COALESCE((SELECT MIN(a.id) FROM actions a
    WHERE a.member_id = level_runs.member_id AND a.name = 'level/success' AND a.date >= level_runs.started
    AND json_extract(a.body, '$.level') = level_runs.level), 0) WHERE state IN (1, 3);
CREATE INDEX level_runs_counted ON level_runs(member_id, counted, won_action);
ALTER TABLE push_tokens ADD COLUMN set_at INTEGER NOT NULL DEFAULT 0;
CREATE INDEX sessions_member ON sessions(member_id, last_seen);
)sql",
    };
    return list;
}

} // namespace devserver
