#!/usr/bin/env python3
"""Lists every sprite and skeleton that the configuration tables name into
assets/art-names.txt, one per line (bare names are skeletons, paths are
sprites), for the art generator. Run after changing a table:

    python3 tools/datagen/list_art.py
"""
import glob
import os
import xml.etree.ElementTree as ET

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
DECORATION_BIG_PATH = "ui/common/decorationView/icon/big/"

# table: {attribute: how its value names art}
SPRITES = {
    "cat": {"icon": "cat"},
    "rack": {"icon": "sprite"},
    "background": {"path": "sprite", "icon": "sprite"},
    "prop": {"icon": "sprite"},
    "medalIcon": {"icon": "sprite"},
    "dailySign": {"icon": "sprite"},
    "item": {"icon": "sprite"},
    "achievement": {"icon": "list"},
    "ornament": {"icon": "sprite"},
    "decoration": {"buyIcon": "sprite", "icon": "sprite"},
    "decorationSkin": {"imgName": "sprite", "icon": "skin"},
    "recharge": {"icon": "sprite"},
    "travelPlace": {"imgName": "place", "spineName": "skeleton"},
    "travelCollect": {"imgName": "sprite"},
    "cinema": {"icon": "inset"},
}


def names_of(table, attr, how, value, row):
    if not value:
        return []
    if how == "sprite":
        return [value]
    if how == "list":
        return value.split(",")
    if how == "cat":  # the picture and its silhouette
        return [value, value.replace("/cat/", "/catShadow/")]
    if how == "skin":
        return [DECORATION_BIG_PATH + value]
    if how == "place":  # the locked place shows its grey picture
        return [value, value + "_gray"]
    if how == "skeleton":
        return [value]
    if how == "inset":  # line 0 of an illustrated story names its picture
        return [value] if "/" in value else []
    raise ValueError(how)


def main():
    names = set()
    for table, attrs in SPRITES.items():
        for path in [os.path.join(ASSETS, "xmlData", table + ".xml")] + glob.glob(
                os.path.join(ASSETS, "xmlData", "en", table + ".xml")):
            if not os.path.exists(path):
                continue
            for row in ET.parse(path).getroot():
                for attr, how in attrs.items():
                    names.update(names_of(table, attr, how, row.get(attr, ""), row))
    spine = ET.parse(os.path.join(ASSETS, "CatSpineData.xml")).getroot()
    for node in spine:
        names.add(node.get("skeleton"))
    with open(os.path.join(ASSETS, "art-names.txt"), "w", encoding="utf-8") as f:
        f.write("# Sprites and skeletons named by the configuration tables (tools/datagen/list_art.py).\n")
        for n in sorted(names):
            f.write(n + "\n")
    print("%d names" % len(names))


if __name__ == "__main__":
    main()
