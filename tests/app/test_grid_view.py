"""The grid view's record of the cells that merges cover, against the
rectangles listed cell by cell."""
import unittest

from apptest import AppCase


class MergeCoverTest(AppCase):
    def test_cover_is_every_merged_cell_but_the_anchors(self):
        g = self.g
        merges = {
            "B2": [3, 2],        # B2:C4
            "C3": [2, 3],        # overlaps the first: its anchor C3 lies inside B2:C4
            "AY1500": [2, 5],    # cut at column AZ; spans two row blocks
            "A999999": [9, 1],   # cut at row 1,000,000
            "E5": [1, 1],        # a single cell covers nothing
            "bad": [2, 2],       # no cell key: left out
        }
        g["_merges"].clear()
        g["_merges"].update(merges)
        cover = g["_merge_cover"]()
        ncols, nrows = g["NCOLS"], g["NROWS"]
        want = set()
        for anchor, (nr, nc) in merges.items():
            try:
                c, r = g["_split"](anchor)
            except Exception:
                continue
            for rr in range(r, min(r + nr, nrows + 1)):
                for cc in range(c, min(c + nc, ncols)):
                    if (cc, rr) != (c, r):
                        want.add(g["_join"](cc, rr))
        # Every cell of a frame around the merges is tested.
        probe = {g["_join"](c, r) for c in range(ncols) for r in list(range(1, 8)) + list(range(1490, 1510))
                 + list(range(999990, 1000001))}
        self.assertEqual({k for k in probe if k in cover}, want & probe)
        self.assertTrue(want <= probe)
        self.assertTrue(cover)
        g["_merges"].clear()
        self.assertFalse(g["_merge_cover"]())


if __name__ == "__main__":
    unittest.main()
