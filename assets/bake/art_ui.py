"""Buttons, lettering, title plates and the framed panels of the popups and list screens."""

from __future__ import annotations

from bake import common, draw
from bake.catalog import LANGS, Pic, fmt
from bake.draw import SANS, SERIF

# Face colours of the button family: (light, middle, dark) palette keys.
FACES = {c: (f"{c}_hi", c, f"{c}_lo") for c in ("green", "red", "blue", "orange", "teal", "violet", "grey")}
FACES["gold"] = ("gold_hi", "gold", "gold_lo")
FACES["slate"] = ("slate_hi", "slate", "slate_lo")
FACES["stone"] = ("grey_hi", "grey", "grey_lo")

CAPTIONS = {
    "ok": ("OK", "OK", "확인", "确定"),
    "retry": ("Retry", "リトライ", "다시 하기", "重试"),
    "close": ("Close", "閉じる", "닫기", "关闭"),
    "yes": ("Yes", "はい", "예", "是"),
    "no": ("No", "いいえ", "아니요", "否"),
    "notice": ("Notice", "お知らせ", "알림", "通知"),
    "purchase": ("Purchase", "購入", "구매", "购买"),
    "continue": ("Continue?", "コンティニュー?", "계속할까요?", "继续吗?"),
    "nickname": ("Nickname", "ニックネーム", "닉네임", "昵称"),
    "reward": ("Daily Reward", "デイリー報酬", "출석 보상", "每日奖励"),
    "option": ("Options", "設定", "설정", "设置"),
    "item": ("Items", "アイテム", "아이템", "道具"),
    "ranking": ("Ranking", "ランキング", "랭킹", "排行榜"),
    "achievement": ("Achievements", "実績", "업적", "成就"),
    "help": ("Help", "ヘルプ", "도움말", "帮助"),
    "chance": ("Chance", "チャンス", "찬스", "机会"),
    "exit": ("Exit", "終了", "나가기", "退出"),
    "use": ("Use", "使う", "사용", "使用"),
    "next": ("Next", "次へ", "다음", "下一步"),
    "home": ("Home", "ホーム", "홈", "主页"),
    "start": ("Start", "スタート", "시작", "开始"),
    "level": ("Level", "レベル", "레벨", "等级"),
    "score": ("Score", "スコア", "점수", "分数"),
    "turn": ("Turn", "ターン", "한 수", "单步"),
    "details": ("Details", "詳細", "자세히", "详情"),
    "guide": ("Screen guide", "画面ガイド", "화면 안내", "界面说明"),
    "swap": ("Swap", "入れ替え", "바꾸기", "交换"),
    "match": ("Match", "マッチ", "맞추기", "消除"),
    "tuple": ("Tuple", "タプル", "동시 맞추기", "多线消除"),
    "combo": ("Combo", "コンボ", "콤보", "连击"),
    "lesson": ("Which lesson shall\nwe open today?", "今日はどの章を\n開きましょうか?",
               "오늘은 어떤 장을\n펼쳐 볼까요?", "今天翻开\n哪一章呢?"),
}


def localised(stem: str, make) -> list[Pic]:
    """One picture a language, `<stem>_<lang>.png`, and the English one also under the plain name."""
    pics = []
    for i, lang in enumerate(LANGS):
        pic = make(i)
        pic.name = f"{stem}_{lang}.png"
        pics.append(pic)
    plain = make(0)
    plain.name = f"{stem}.png"
    return pics + [plain]


def button(name: str, w: float, h: float, face: str, caption: str, fs: float = 20, left: float = 0,
           icon: str = "", text: str = "#ffffff", sheet: str | None = None, pad: float = 3,
           text_dx: float = 0, text_dy: float = 0, radius: float | None = None, art: str = "") -> Pic:
    """A button of the family, the caption centred on its face (right of the icon, when there is one)."""
    c_hi, c, c_lo = (common.palette()[k] for k in FACES[face])
    bx, by, bw, bh = left + pad, pad * 0.7, w - left - 2 * pad, h - pad * 1.7
    r = radius if radius is not None else min(bh / 2, 14)
    inset = 2.2
    room = bw - 14 - (bh if icon else 0)
    size = draw.fit(caption, fs, room) if caption else fs
    cx = bx + bw / 2 + (bh * 0.42 if icon else 0) + text_dx
    lines = caption.count("\n") + 1
    ty = by + bh / 2 + size * 0.36 - (lines - 1) * size * 0.6 + text_dy
    if icon:
        art = draw.sym(icon, bx + bh * 0.62, h - (by + bh / 2), bh * 0.78, h) + art
    if caption:
        common.check_glyphs(caption, common.CJK_FONT, common.ASSETS / "bake" / "art_ui.py", name)
    cap = common.escape(caption)
    if lines > 1:
        parts = caption.split("\n")
        cap = "".join(f'<tspan x="{fmt(cx)}" dy="{0 if i == 0 else fmt(size * 1.15)}">{common.escape(p)}</tspan>'
                      for i, p in enumerate(parts))
    svg = common.fill("button", w=fmt(w), h=fmt(h), bx=fmt(bx), by=fmt(by), bw=fmt(bw), bh=fmt(bh), r=fmt(r),
                      ix=fmt(bx + inset), iy=fmt(by + inset), iw=fmt(bw - 2 * inset), ih=fmt(bh - 2 * inset),
                      ir=fmt(max(0.5, r - inset)), gx=fmt(bx + inset + 3), gy=fmt(by + inset + 1),
                      gw=fmt(bw - 2 * inset - 6), gh=fmt((bh - 2 * inset) * 0.45), gr=fmt(max(0.5, r - inset - 2)),
                      c_hi=c_hi, c=c, c_lo=c_lo, caption=cap, fs=fmt(size), tx=fmt(cx), ty=fmt(ty), text=text,
                      outline=fmt(max(1.5, size * 0.16)), art=art, symbols=draw.symbols())
    return Pic(name, w, h, sheet, svg)


def lettering(name: str, w: float, h: float, text: str, colours: tuple[str, str, str], fs: float,
              outline: str = "#2a1606", family: str = SANS, sheet: str | None = None, spacing: float = 0,
              ow: float | None = None, shadow: float = 0.6, room: float | None = None) -> Pic:
    """Outlined lettering centred in a `w` by `h` picture, shrunk to fit `room` points across (all of `w` when
    not given)."""
    common.check_glyphs(text, common.SERIF_FONT if family == SERIF else common.CJK_FONT,
                        common.ASSETS / "bake" / "art_ui.py", name)
    ow = ow if ow is not None else max(2.0, fs * 0.16)
    room = room if room is not None else w
    size = draw.fit(text, fs, max(1.0, room - ow - 1 - spacing * len(text)), family)
    svg = common.fill("lettering", w=fmt(w), h=fmt(h), text=common.escape(text), fs=fmt(size), family=family,
                      tx=fmt(w / 2), ty=fmt(h / 2 + size * 0.36), l_hi=colours[0], l=colours[1], l_lo=colours[2],
                      o=outline, ow=fmt(ow), hw=fmt(max(0.5, size * 0.03)), blur=fmt(max(0.6, size * 0.05)),
                      spacing=fmt(spacing), shadow=shadow)
    return Pic(name, w, h, sheet, svg)


LIGHT = ("#fffbea", "#f8e7b8", "#d9b66c")
GOLD = ("#fff7c8", "#ffd23c", "#c07a06")


def titles() -> list[Pic]:
    """The light screen and popup titles for the dark plates, in the four languages. A title keeps clear of the
    rivets at the ends of the narrowest plate (190 points, rivets 6 in from its ends)."""
    room = 156
    pics: list[Pic] = []
    for stem, key in (("txt_notice", "notice"), ("txt_purchase", "purchase"), ("txt_continue_pop_layer", "continue"),
                      ("txt_nickname", "nickname"), ("txt_reward", "reward"), ("txt_option", "option"),
                      ("txt_item", "item"), ("txt_ranking", "ranking"), ("txt_achievement", "achievement"),
                      ("txt_help", "help")):
        pics += localised(stem, lambda i, key=key: lettering("", 180, 34, CAPTIONS[key][i], LIGHT, 24,
                                                                   room=room))
    pics.append(lettering("txt_tessarion.png", 180, 34, "TESSARION", GOLD, 25, family=SERIF, spacing=2.5, room=room))
    pics.append(lettering("txt_shop.png", 180, 34, "SHOP", LIGHT, 25, sheet="image2-hd", spacing=2, room=room))
    return pics


def buttons() -> list[Pic]:
    pics: list[Pic] = []
    cap = CAPTIONS
    for stem, key, face, w, h, fs, left in (
            ("common_popup_ok", "ok", "green", 128, 48, 21, 0), ("protocol_popup_retry", "retry", "green", 128, 48, 21, 0),
            ("common_close_button", "close", "green", 128, 48, 21, 0),
            ("common_popup_yes", "yes", "green", 128, 48, 21, 8), ("common_popup_no", "no", "red", 128, 48, 21, 8),
            ("btn_chance_use", "use", "green", 120, 40, 18, 0), ("btn_game_next", "next", "green", 112, 44, 19, 0),
            ("btn_game_exit", "exit", "red", 112, 44, 19, 0), ("common_popup_home", "home", "blue", 112, 44, 19, 0),
            ("common_popup_retry", "retry", "orange", 112, 44, 19, 0),
            ("quest_start_button", "start", "gold", 112, 48, 20, 0)):
        pics += localised(stem, lambda i, key=key, face=face, w=w, h=h, fs=fs, left=left:
                          button("", w, h, face, cap[key][i], fs, left=left,
                                 text="#ffffff" if face != "gold" else "#3b2412"))
    pics.append(button("quest_start_button_Eng.png", 112, 48, "gold", "START", 20, text="#3b2412"))
    pics.append(button("item_start_button.png", 200, 62, "gold", "START", 28, text="#3b2412", sheet="image2-hd"))
    pics.append(button("shop_buy_button.png", 64, 48, "green", "BUY", 17, sheet="image2-hd", pad=2.5))
    pics.append(button("btn_chance_hint.png", 56, 26, "slate", "HINT", 11, icon="lamp", pad=1.5))
    # The chance button: caption above, a dark blank for the count below.
    chance_blank = ('<rect x="17" y="{y}" width="30" height="13" rx="6" fill="#1a0e06" stroke="#000" '
                    'stroke-opacity="0.6"/>').format(y=fmt(54 - 15 - 6.5))
    pics += localised("puzzle_btn_chance", lambda i: button("", 64, 54, "gold", cap["chance"][i], 13,
                                                            text="#3b2412", text_dy=-9.5, art=chance_blank, pad=2.5))
    pics += localised("puzzle_btn_exit", lambda i: button("", 64, 54, "slate", cap["exit"][i], 12, pad=2.5,
                                                          text_dy=11, art=draw.sym("door", 32, 31, 24, 54)))
    for tab in ("level", "score", "turn"):
        pics += localised(f"ranking_{tab}_button", lambda i, tab=tab: button("", 64, 33, "teal", cap[tab][i], 14,
                                                                              pad=1.5, radius=7))
        pics += localised(f"ranking_{tab}_disabled_button",
                          lambda i, tab=tab: button("", 64, 33, "slate", cap[tab][i], 14, pad=1.5, radius=7,
                                                    text="#a99a88"))
    pics += localised("event_link_button", lambda i: button("", 120, 44, "slate", cap["details"][i], 18))
    return pics
