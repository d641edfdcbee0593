#!/usr/bin/env python3
"""Writes the demo shop's home-menu icons (simple flat SVGs) into service/demo/icons/."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'icons')
W = '#ffffff'

# name: (background colour, white glyph as SVG elements on a 96x96 canvas)
ICONS = {
    'order':       ('#e65100', '<rect x="28" y="20" width="40" height="56" rx="4" fill="none" stroke="#fff" stroke-width="5"/><path d="M36 36h24M36 48h24M36 60h14" stroke="#fff" stroke-width="5"/>'),
    'pos':         ('#c62828', '<rect x="20" y="26" width="56" height="34" rx="4" fill="#fff"/><rect x="26" y="32" width="44" height="14" fill="#c62828"/><rect x="16" y="64" width="64" height="10" rx="3" fill="#fff"/>'),
    'receipt':     ('#2e7d32', '<path d="M28 18h40v62l-7-5-6 5-7-5-6 5-7-5-7 5z" fill="#fff"/><path d="M36 34h24M36 46h24M36 58h16" stroke="#2e7d32" stroke-width="4"/>'),
    'receipt_man': ('#00695c', '<path d="M24 18h36v62l-6-5-6 5-6-5-6 5-6-5-6 5z" fill="#fff"/><circle cx="66" cy="62" r="14" fill="#00695c" stroke="#fff" stroke-width="5"/><path d="M76 72l8 8" stroke="#fff" stroke-width="6"/>'),
    'report':      ('#1565c0', '<rect x="22" y="50" width="12" height="26" fill="#fff"/><rect x="42" y="36" width="12" height="40" fill="#fff"/><rect x="62" y="22" width="12" height="54" fill="#fff"/>'),
    'chart':       ('#283593', '<path d="M20 70l18-20 14 12 24-30" fill="none" stroke="#fff" stroke-width="6" stroke-linejoin="round"/><path d="M18 78h62" stroke="#fff" stroke-width="4"/>'),
    'star':        ('#f9a825', '<path d="M48 16l9 20 22 2-17 15 5 22-19-12-19 12 5-22-17-15 22-2z" fill="#fff"/>'),
    'stock':       ('#6d4c41', '<rect x="18" y="44" width="28" height="28" fill="#fff"/><rect x="50" y="44" width="28" height="28" fill="#fff"/><rect x="34" y="14" width="28" height="28" fill="#fff"/>'),
    'setting':     ('#546e7a', '<circle cx="48" cy="48" r="22" fill="none" stroke="#fff" stroke-width="10" stroke-dasharray="9 5"/><circle cx="48" cy="48" r="9" fill="#fff"/>'),
    'table':       ('#8d6e63', '<rect x="16" y="34" width="64" height="10" rx="3" fill="#fff"/><path d="M24 44v32M72 44v32" stroke="#fff" stroke-width="7"/>'),
    'ledger':      ('#4e342e', '<rect x="24" y="16" width="48" height="64" rx="4" fill="#fff"/><path d="M34 16v64" stroke="#4e342e" stroke-width="4"/><path d="M42 34h22M42 46h22" stroke="#4e342e" stroke-width="4"/>'),
    'food':        ('#d84315', '<path d="M18 52h60a30 30 0 0 1-60 0z" fill="#fff"/><path d="M40 20c-6 8 6 12 0 22M54 20c-6 8 6 12 0 22" fill="none" stroke="#fff" stroke-width="4"/>'),
    'category':    ('#6a1b9a', '<rect x="18" y="18" width="26" height="26" rx="4" fill="#fff"/><rect x="52" y="18" width="26" height="26" rx="13" fill="#fff"/><rect x="18" y="52" width="26" height="26" rx="13" fill="#fff"/><rect x="52" y="52" width="26" height="26" rx="4" fill="#fff"/>'),
    'kitchen':     ('#bf360c', '<path d="M28 46a20 16 0 1 1 40 0v24H28z" fill="#fff"/><rect x="28" y="72" width="40" height="8" fill="#fff"/>'),
    'option':      ('#00838f', '<path d="M20 30h56M20 48h56M20 66h56" stroke="#fff" stroke-width="5"/><circle cx="36" cy="30" r="7" fill="#fff"/><circle cx="62" cy="48" r="7" fill="#fff"/><circle cx="44" cy="66" r="7" fill="#fff"/>'),
    'remark':      ('#5d4037', '<path d="M18 22h60v40H44l-14 14V62H18z" fill="#fff"/>'),
    'coupon':      ('#ad1457', '<path d="M16 30h64v12a6 6 0 0 0 0 12v12H16V54a6 6 0 0 0 0-12z" fill="#fff"/><path d="M56 32v32" stroke="#ad1457" stroke-width="3" stroke-dasharray="4 3"/>'),
    'zone':        ('#2e7d32', '<path d="M48 16c-14 0-24 10-24 24 0 18 24 40 24 40s24-22 24-40c0-14-10-24-24-24z" fill="#fff"/><circle cx="48" cy="40" r="9" fill="#2e7d32"/>'),
    'payment':     ('#0277bd', '<rect x="14" y="26" width="68" height="44" rx="6" fill="#fff"/><rect x="14" y="36" width="68" height="9" fill="#0277bd"/><rect x="22" y="54" width="20" height="6" fill="#0277bd"/>'),
    'customer':    ('#ef6c00', '<circle cx="48" cy="34" r="14" fill="#fff"/><path d="M20 78a28 22 0 0 1 56 0z" fill="#fff"/>'),
    'system':      ('#37474f', '<rect x="16" y="20" width="64" height="42" rx="4" fill="#fff"/><path d="M36 76h24M48 62v14" stroke="#fff" stroke-width="6"/>'),
    'user':        ('#5e35b1', '<circle cx="48" cy="34" r="14" fill="#fff"/><path d="M20 78a28 22 0 0 1 56 0z" fill="#fff"/>'),
    'group':       ('#4527a0', '<circle cx="34" cy="38" r="11" fill="#fff"/><circle cx="62" cy="38" r="11" fill="#fff"/><path d="M12 76a22 18 0 0 1 44 0zM40 76a22 18 0 0 1 44 0z" fill="#fff"/>'),
    'printer':     ('#455a64', '<rect x="30" y="16" width="36" height="20" fill="#fff"/><rect x="16" y="36" width="64" height="28" rx="4" fill="#fff"/><rect x="30" y="56" width="36" height="24" fill="#fff" stroke="#455a64" stroke-width="3"/>'),
    'shop':        ('#c62828', '<path d="M16 36l8-18h48l8 18z" fill="#fff"/><rect x="22" y="40" width="52" height="38" fill="#fff"/><rect x="40" y="54" width="16" height="24" fill="#c62828"/>'),
    'document':    ('#0097a7', '<path d="M26 14h30l16 16v52H26z" fill="#fff"/><path d="M56 14v16h16" fill="#b2ebf2"/><path d="M34 48h28M34 60h28" stroke="#0097a7" stroke-width="4"/>'),
    'about':       ('#757575', '<circle cx="48" cy="48" r="30" fill="#fff"/><rect x="44" y="42" width="8" height="24" fill="#757575"/><circle cx="48" cy="32" r="5" fill="#757575"/>'),
    'adjust':      ('#6d4c41', '<path d="M24 28h48M24 48h48M24 68h48" stroke="#fff" stroke-width="5"/><rect x="30" y="21" width="10" height="14" fill="#fff"/><rect x="56" y="41" width="10" height="14" fill="#fff"/><rect x="40" y="61" width="10" height="14" fill="#fff"/>'),
}

os.makedirs(OUT, exist_ok=True)
for name, (bg, glyph) in ICONS.items():
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
           f'<rect width="96" height="96" rx="20" fill="{bg}"/>{glyph}</svg>\n')
    with open(os.path.join(OUT, name + '.svg'), 'w') as f:
        f.write(svg)
