/*
 * Decides whether a scene's frames can differ and poses it at a frame, walking the node tree by
 * looping over siblings and recursing into children. Posing runs lib3ds first and the hide tracks
 * second, because the second pass must overwrite the hide flags.
 */
#include "modelmotion.h"

#include <lib3ds/file.h>
#include <lib3ds/node.h>

namespace
{

// Stops counting at two, since callers only tell none, one and more apart.
template <typename Key> int keysOf(const Key* key) noexcept
{
    int count = 0;
    for (; key && count < 2; key = key->next)
        ++count;
    return count;
}

bool nodeMoves(const Lib3dsNode* node) noexcept
{
    for (; node; node = node->next) {
        if (node->type == LIB3DS_OBJECT_NODE) {
            const Lib3dsObjectData& object = node->data.object;
            if (keysOf(object.pos_track.keyL) > 1 || keysOf(object.rot_track.keyL) > 1 ||
                keysOf(object.scl_track.keyL) > 1 || keysOf(object.morph_track.keyL) > 1 ||
                keysOf(object.hide_track.keyL) > 0)
                return true;
        }
        if (nodeMoves(node->childs))
            return true;
    }
    return false;
}

// Keys must be in frame order, as the loop ends at the first later one. With keys at 10 and 20,
// frame 9 is shown, 10 hidden and 20 shown again.
bool hiddenAt(const Lib3dsBoolTrack& track, float frame) noexcept
{
    bool hidden = false;
    for (const Lib3dsBoolKey* key = track.keyL; key && float(key->tcb.frame) <= frame;
         key = key->next)
        hidden = !hidden;
    return hidden;
}

void evaluateHiding(Lib3dsNode* node, float frame) noexcept
{
    for (; node; node = node->next) {
        if (node->type == LIB3DS_OBJECT_NODE)
            node->data.object.hide = hiddenAt(node->data.object.hide_track, frame);
        evaluateHiding(node->childs, frame);
    }
}

} // namespace

void evaluateScene(Lib3dsFile* scene, float frame) noexcept
{
    lib3ds_file_eval(scene, frame);
    evaluateHiding(scene->nodes, frame);
}

bool sceneMoves(const Lib3dsFile* scene) noexcept
{
    return scene && scene->frames > 1 && nodeMoves(scene->nodes);
}
