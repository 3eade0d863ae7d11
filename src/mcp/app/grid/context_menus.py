# The right-click menus of a cell ("Cell"), a block ("Range") and the column
# and row headers ("Column", "Row"): each item forwards to the command of the
# same meaning.


def rccmCut_Click():
    mCut_Click()


def rccmCopy_Click():
    mCopy_Click()


def rccmPaste_Click():
    mPaste_Click()


def rccmPasteValues_Click():
    mPasteValues_Click()


def rccmInsertRowAbove_Click():
    mInsertRowAbove_Click()


def rccmDeleteRow_Click():
    mDeleteRow_Click()


def rccmInsertColLeft_Click():
    mInsertColLeft_Click()


def rccmDeleteCol_Click():
    mDeleteCol_Click()


def rccmInsertCellsDown_Click():
    mInsertCellsDown_Click()


def rccmDeleteCellsUp_Click():
    mDeleteCellsUp_Click()


def rccmBold_Click():
    mBold_Click()


def rccmItalic_Click():
    mItalic_Click()


def rccmHighlight_Click():
    mHighlight_Click()


def rccmFillColor_Click():
    mFillColor_Click()


def rccmTextColor_Click():
    mTextColor_Click()


def rccmFmtGeneral_Click():
    mFmtGeneral_Click()


def rccmFmtCurrency_Click():
    mFmtCurrency_Click()


def rccmFmtPercent_Click():
    mFmtPercent_Click()


def rccmDecInc_Click():
    mDecInc_Click()


def rccmDecDec_Click():
    mDecDec_Click()


def rccmBorderAll_Click():
    mBorderAll_Click()


def rccmBorderNone_Click():
    mBorderNone_Click()


def rccmUnmerge_Click():
    mUnmerge_Click()


def rccmColWidth_Click():
    mColWidth_Click()


def rccmRowHeight_Click():
    mRowHeight_Click()


def rccmFreeze_Click():
    mFreeze_Click()


def rcmCut_Click():
    mCut_Click()


def rcmCopy_Click():
    mCopy_Click()


def rcmPaste_Click():
    mPaste_Click()


def rcmPasteValues_Click():
    mPasteValues_Click()


def rcmInsertRowAbove_Click():
    mInsertRowAbove_Click()


def rcmDeleteRow_Click():
    mDeleteRow_Click()


def rcmInsertColLeft_Click():
    mInsertColLeft_Click()


def rcmDeleteCol_Click():
    mDeleteCol_Click()


def rcmInsertCellsDown_Click():
    mInsertCellsDown_Click()


def rcmDeleteCellsUp_Click():
    mDeleteCellsUp_Click()


def rcmBold_Click():
    mBold_Click()


def rcmItalic_Click():
    mItalic_Click()


def rcmHighlight_Click():
    mHighlight_Click()


def rcmFillColor_Click():
    mFillColor_Click()


def rcmFmtCurrency_Click():
    mFmtCurrency_Click()


def rcmFmtPercent_Click():
    mFmtPercent_Click()


def rcmFmtComma_Click():
    mFmtComma_Click()


def rcmBorderAll_Click():
    mBorderAll_Click()


def rcmBorderOutside_Click():
    mBorderOutside_Click()


def rcmBorderNone_Click():
    mBorderNone_Click()


def rcmMerge_Click():
    mMerge_Click()


def rcmCondDataBars_Click():
    mCondDataBars_Click()


def rcmCondColorScale_Click():
    mCondColorScale_Click()


def rcmCondDuplicates_Click():
    mCondDuplicates_Click()


def rcmSparkline_Click():
    mSparkline_Click()


def hchdInsert_Click():
    hdInsert_Click()


def hchdDelete_Click():
    hdDelete_Click()


def hchdClear_Click():
    hdClear_Click()


def hchdHide_Click():
    hdHide_Click()


def hchdUnhide_Click():
    hdUnhide_Click()


def hchdWidth_Click():
    hdWidth_Click()


def hrhdInsert_Click():
    hdInsert_Click()


def hrhdDelete_Click():
    hdDelete_Click()


def hrhdClear_Click():
    hdClear_Click()


def hrhdHide_Click():
    hdHide_Click()


def hrhdUnhide_Click():
    hdUnhide_Click()


def hrhdHeight_Click():
    hdHeight_Click()
