/*
 * Describes the guild member record by field name, once on the first call to metaClass, and hands
 * the same description to later callers.
 */
#include "orvane/minigames/MiniGameGuildMember.h"

#include "orvane/meta/MetaBuilder.h"

namespace orvane {

const MetaClass& MiniGameGuildMember::metaClass() {
    // A field added to the class has to be listed here too before the description knows it; the
    // text given is the name it is known by.
    static const MetaClass& cls = MetaBuilder<MiniGameGuildMember>("orvane.minigames.MiniGameGuildMember")
                                      .field("memberId", &MiniGameGuildMember::memberId)
                                      .field("pseudo", &MiniGameGuildMember::pseudo)
                                      .field("points", &MiniGameGuildMember::points)
                                      .field("rights", &MiniGameGuildMember::rights)
                                      .field("sent", &MiniGameGuildMember::sent)
                                      .field("received", &MiniGameGuildMember::received)
                                      .build();
    return cls;
}

} // namespace orvane
